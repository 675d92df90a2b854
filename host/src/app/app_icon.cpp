/*
 * Both functions read the same five embedded PNG resources, named by size from 32 to 512.
 * application_icon adds each one to a QIcon, and icon_images returns each file's raw bytes with
 * its size.
 */
#include "app/app_icon.h"

#include <QFile>
#include <QString>

namespace kestrine::app {

namespace {

constexpr int kSizes[] = {32, 64, 128, 256, 512};

QString resource(int size) { return QStringLiteral(":/icons/kestrine-%1.png").arg(size); }

}  // namespace

QIcon application_icon() {
  QIcon icon;
  for (int size : kSizes) icon.addFile(resource(size));
  return icon;
}

std::vector<os::IconImage> icon_images() {
  std::vector<os::IconImage> images;
  for (int size : kSizes) {
    QFile file(resource(size));
    // A size whose resource cannot be opened is left out without an error, so the list can hold
    // fewer than five images.
    if (file.open(QIODevice::ReadOnly)) images.push_back({size, file.readAll().toStdString()});
  }
  return images;
}

}  // namespace kestrine::app
