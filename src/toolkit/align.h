#pragma once

class QWidget;

namespace toolkit {

// Lays out the aligned controls among the parent's children inside the
// parent's contents area (see Alignment). Hidden controls take no room.
void AlignChildren(QWidget* parent);

// Makes the parent lay out its aligned children again whenever it is
// resized or shown. Safe to call more than once for the same parent.
void AlignChildrenOnResize(QWidget* parent);

} // namespace toolkit
