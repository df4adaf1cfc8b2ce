// Facts about the system for the about window: distribution, kernel, processor, memory, Qt and
// SDL versions.
#pragma once

#include <QString>
#include <QStringList>

namespace discora {

struct SystemSources {
  QString osRelease = QStringLiteral("/etc/os-release");
  QString cpuInfo = QStringLiteral("/proc/cpuinfo");
  QString memInfo = QStringLiteral("/proc/meminfo");
  bool kernel = true;  // ask uname
};

// "Label: value" lines; empty when nothing about the system itself could be found.
QStringList systemFacts(const SystemSources& sources = {});

}  // namespace discora
