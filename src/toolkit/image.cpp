/*
 * Keeps a picture and paints it unscaled from the top-left corner; setting a new picture schedules
 * a repaint, and a null picture paints nothing.
 */
#include "toolkit/image.h"

#include <QPainter>

namespace toolkit {

Image::Image(QWidget* parent, QWidget* owner)
    : QWidget(parent)
    , Control(owner ? owner : parent)
{
}

void Image::SetPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

} // namespace toolkit
