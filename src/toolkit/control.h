#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace toolkit {

class Control;

// An event that only names its sender. A handler is a plain value: it can
// be copied out, tested for being set, replaced and put back later, which is
// how a controller lays its own handler over a control's and restores it.
using NotifyEvent = std::function<void(Control* sender)>;

// The kinds of control the panels and their controller tell apart.
enum class ControlKind {
    Label,
    StaticText,
    Edit,
    ComboBox,
    RadioGroup,
    CheckBox,
    ListView,
    StatusBar,
    Form,
    Panel,
    Splitter,
    ScrollBox,
    BitBtn,
    ProgressBar,
    Image,
};

// Which edge of its parent a control keeps to. The parent lays out its
// aligned children in creation order: the top ones stack down from the top,
// then the bottom ones up from the bottom, then the left and the right ones
// inwards, and a client control fills what is left. A control aligned to
// None keeps its own position and size.
enum class Alignment { None, Top, Bottom, Left, Right, Client };

// What every control offers, over the Qt widget that draws it. The parent is
// the widget the control sits in and that releases it; the owner is the
// window that answers for it (message boxes, focus moves) and may differ.
class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind Kind() const = 0;
    virtual QWidget* Widget() = 0;
    const QWidget* Widget() const { return const_cast<Control*>(this)->Widget(); }

    QWidget* Owner() const { return m_owner; }

    // Moves the control into another parent, keeping it shown unless it was
    // hidden on purpose; an aligned control takes its edge in the new parent
    // at once.
    void SetParent(QWidget* parent);
    void SetOwner(QWidget* owner) { m_owner = owner; }

    std::string Name() const;
    void SetName(const std::string& name);

    // A number for the program's own use; the controls never read it.
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    int Left() const;
    void SetLeft(int left);
    int Top() const;
    void SetTop(int top);
    int Width() const;
    void SetWidth(int width);
    int Height() const;
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    // The edge the control keeps to; changing it lays out the parent again.
    Alignment Align() const { return m_align; }
    void SetAlign(Alignment align);
    // Where the control stands among its siblings when they are aligned.
    unsigned long long CreationOrder() const { return m_creationOrder; }

    // Background and text colours; an invalid colour goes back to the style's.
    QColor Color() const;
    void SetColor(const QColor& color);
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    // Whether Tab stops at the control.
    bool TabStop() const;
    void SetTabStop(bool tabStop);

    // The tool tip; it shows only while ShowHint is on.
    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool show);

    // The name a screen reader announces.
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& name);

    bool Focused() const;
    void SetFocus();

protected:
    explicit Control(QWidget* owner);

    // Runs a handler on a copy, so that a handler may replace or clear
    // itself while it runs.
    template <typename Handler, typename... Args> static void Fire(const Handler& handler, Args&&... args)
    {
        if (Handler copy = handler)
            copy(std::forward<Args>(args)...);
    }

    // Moves the widget into the parent with the given window flags (see SetParent).
    void Reparent(QWidget* parent, Qt::WindowFlags flags);

    // The tool tip a control shows of itself while ShowHint is off; none
    // unless the control has one.
    virtual QString OwnHint() const { return {}; }
    // Puts the tool tip right after what OwnHint reads has changed.
    void RefreshHint() { applyHint(); }

private:
    void applyHint();
    void realignParent();

    QPointer<QWidget> m_owner;
    int m_tag = 0;
    std::string m_hint;
    bool m_showHint = false;
    Alignment m_align = Alignment::None;
    unsigned long long m_creationOrder;
};

} // namespace toolkit
