/*
 * Builds the "Label: value" lines for the about window by reading the OS release file, calling
 * uname, and scanning the processor and memory files named in SystemSources, which tests can point
 * elsewhere. Each source adds its line only when it yields something. The Qt and SDL lines are
 * added only after at least one system fact was found, so an empty list means nothing about the
 * machine could be learned.
 */
#include "ui/system_info.h"

#include "platform/sound.h"

#include <fstream>
#include <string>
#include <sys/utsname.h>

namespace discora {
namespace {

// Files under /proc report a size of 0, so they are read line by line until the end.
QStringList readLines(const QString& path) {
  std::ifstream in(path.toStdString());
  QStringList lines;
  std::string line;
  // A missing or unreadable file gives an empty list, because the first getline already fails.
  // Reading stops after 8192 lines, and each line is cut to 4096 characters.
  for (int n = 0; n < 8192 && std::getline(in, line); ++n) lines << QString::fromStdString(line.substr(0, 4096));
  return lines;
}

QString unquote(QString v) {
  v = v.trimmed();
  // Quotes are stripped only when they match: `"Some OS 2"` becomes Some OS 2. A lone `"` of size
  // 1 is kept as it is.
  if (v.size() >= 2 && (v.startsWith('"') || v.startsWith('\'')) && v.endsWith(v[0])) v = v.mid(1, v.size() - 2);
  return v;
}

}  // namespace

QStringList systemFacts(const SystemSources& sources) {
  QStringList facts;
  for (const QString& line : readLines(sources.osRelease))
    if (line.startsWith(QStringLiteral("PRETTY_NAME="))) {
      // The 12 characters skipped are exactly "PRETTY_NAME=". Only the first such line is used.
      facts << QStringLiteral("Distribution: ") + unquote(line.mid(12));
      break;
    }
  if (sources.kernel) {
    utsname u{};
    if (uname(&u) == 0)
      facts << QStringLiteral("Kernel: %1 %2 (%3)")
                   .arg(QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release),
                        QString::fromLocal8Bit(u.machine));
  }
  QString model;
  int processors = 0;
  for (const QString& line : readLines(sources.cpuInfo)) {
    // Every "processor" line counts one logical CPU. The model comes from the first "model name"
    // line, after its colon. For example, four processor lines and model X give "Processor: X x
    // 4".
    if (line.startsWith(QStringLiteral("processor"))) ++processors;
    if (model.isEmpty() && line.startsWith(QStringLiteral("model name"))) model = line.section(':', 1).trimmed();
  }
  if (!model.isEmpty() || processors > 0)
    facts << QStringLiteral("Processor: %1%2")
                 .arg(model.isEmpty() ? QStringLiteral("unknown") : model,
                      processors > 0 ? QStringLiteral(" x %1").arg(processors) : QString());
  for (const QString& line : readLines(sources.memInfo))
    if (line.startsWith(QStringLiteral("MemTotal:"))) {
      bool ok = false;
      // Skips the 9 characters of "MemTotal:" and takes the first word. "MemTotal:  16384000 kB"
      // gives 16384000, and the integer division makes it 16000 MB.
      const qint64 kb = line.mid(9).trimmed().section(' ', 0, 0).toLongLong(&ok);
      if (ok) facts << QStringLiteral("Memory: %1 MB").arg(kb / 1024);
      break;
    }
  // Returning here keeps the result empty, so the caller shows its "not available" message instead
  // of version lines alone.
  if (facts.isEmpty()) return facts;
  // The library that plays the sounds, loaded now if no sound has played yet.
  const std::string sdl = platform::sound::libraryVersion();
  facts << QStringLiteral("Qt: %1").arg(QString::fromLatin1(qVersion()));
  facts << QStringLiteral("SDL: %1").arg(sdl.empty() ? QStringLiteral("not found") : QString::fromStdString(sdl));
  return facts;
}

}  // namespace discora
