#pragma once
// Saves a picture a GUI test drew as "pictures/<Name>.png" under the test's
// working directory (the build tree), for a person to look at; the test's
// verdict never depends on it.

#include <string>

#include <QDir>
#include <QImage>
#include <QString>

namespace testsupport {

inline void SavePicture(const QImage& Image, const std::string& Name)
{
    QDir().mkpath("pictures");
    Image.save(QString::fromStdString("pictures/" + Name + ".png"));
}

} // namespace testsupport
