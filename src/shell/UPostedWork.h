#pragma once
// What Qt leaves for later passes of the event loop once controls are shown or changed: the
// layouts it posts (QEvent::LayoutRequest) and the repaint it asks of each control it shows
// (QEvent::UpdateLater). Where a window is to be painted at once, or a paint is already asked
// for, doing them first has the window painted once, as it ends up; coming after the paint,
// they would paint it again.

#include <QCoreApplication>
#include <QEvent>

namespace zelt {

inline void DeliverPostedLayoutsAndRepaints() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

}  // namespace zelt
