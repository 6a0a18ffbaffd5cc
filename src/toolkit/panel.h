#pragma once

#include "toolkit/control.h"

#include <QFrame>

namespace toolkit {

// The outer bevel of a panel.
enum class Bevel { None, Lowered, Raised };

// A plain container. Its aligned children fill it edge by edge (see
// Alignment) inside its bevel; the caption is drawn centred behind them.
class Panel : public QFrame, public Control {
public:
    explicit Panel(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::Panel; }
    QWidget* Widget() override { return this; }

    std::string Caption() const { return m_caption.toStdString(); }
    void SetCaption(const std::string& caption);

    Bevel BevelOuter() const { return m_bevel; }
    void SetBevelOuter(Bevel bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    Bevel m_bevel = Bevel::Raised;
};

} // namespace toolkit
