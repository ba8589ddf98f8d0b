#include "platform/graphics/font_faces.h"

#include <QString>

namespace platform {

namespace {

struct TFaceStandIn {
    const char* Face;
    const char* StandIn;
};

// The Liberation faces share the advance widths of the Windows core faces;
// the old "MS Sans Serif" dialog face has Arial's proportions.
constexpr TFaceStandIn kStandIns[] = {
    {"MS Sans Serif", "Liberation Sans"},    {"Microsoft Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
};

} // namespace

QStringList FontFamilies(const std::string& AName)
{
    const QString name = QString::fromStdString(AName);
    QStringList families{name};
    for (const TFaceStandIn& s : kStandIns)
        if (name.compare(QLatin1String(s.Face), Qt::CaseInsensitive) == 0) families.append(QLatin1String(s.StandIn));
    return families;
}

} // namespace platform
