/*
 * Hands the bitmap's image to Qt's clipboard, which needs a QGuiApplication.
 */
#include "platform/widgets/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void CopyPictureToClipboard(const TBitmap& Picture) { QGuiApplication::clipboard()->setImage(Picture.Image()); }

} // namespace platform
