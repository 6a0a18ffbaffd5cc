#pragma once

#include "toolkit/control.h"

#include <QImage>
#include <QWidget>

namespace toolkit {

// A picture drawn at its natural size from the control's top-left corner,
// neither stretched nor centred; where it does not reach, and wherever no
// picture is set, the parent's background shows through.
class Image : public QWidget, public Control {
public:
    explicit Image(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::Image; }
    QWidget* Widget() override { return this; }

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace toolkit
