#pragma once
// The faces stored forms name are the Windows ones ("MS Sans Serif",
// "Arial", ...), which a Linux system does not have; left to the system's
// fallback they come out in a wider face and captions laid out for them are
// cut. FontFamilies gives the list of families to ask Qt for: the stored
// face first (it wins when it is installed), then the installed
// metric-compatible stand-in, so text keeps the width it was laid out for.

#include <string>

#include <QStringList>

namespace platform {

QStringList FontFamilies(const std::string& AName);

} // namespace platform
