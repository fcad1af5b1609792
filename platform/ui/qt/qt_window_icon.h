#pragma once

#include <QIcon>
#include <QString>

namespace kel::ui::qt {

// The windows' icon from `folder` (a resource folder or a directory): a file <size>.rgba for each
// size it has of the desktops' usual 16, 22, 24, 32, 48, 64, 128 and 256, its pixels as 8-bit red,
// green, blue and alpha, not premultiplied, rows top down. A file of another length is left out.
QIcon windowIconFrom(const QString& folder);

}  // namespace kel::ui::qt
