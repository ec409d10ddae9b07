#pragma once
// Version texts of the entry procedure and the splash window's fade schedule.
#include "platform/datafolder.h"
#include <QString>
#include <QStringList>
#include <cstdint>

namespace shell {

struct VersionTexts {
    QString RevisionText;     // major.minor.revision, the revision with at least two digits
    int32_t VersionNumber = 0; // major, minor (two digits), revision (two digits) as one number
    QString ProgramTitle;     // "Velmar " + RevisionText
};
VersionTexts BuildVersionTexts(int major, int minor, int revision);

// The splash timer's n-th tick (n from 1): progress bar value (full from tick 50)
// and window opacity in percent (70 - n/2, halves to even: 70 at tick 1, 40 at 60).
constexpr int kSplashTicks = 60;
int SplashProgressAt(int tick);
int SplashOpacityAt(int tick);

// The solar-arc step list: the 23 multiples of 3 degrees 45 minutes from "03:45" to
// "86:15", each as two-digit degrees, ":" and two-digit minutes.
QStringList SolarArcStepTexts();

// Window alpha (0..255) of an opacity percentage; -1 outside 20..100, where the
// window is left as it is.
int OpacityAlpha(int percent);

// The what's-new page shipped with the program, "update.html" of the data folder:
// written whole (code page 874, charset tis-620) each time it is due, so that an
// upgrade always shows the page of the running version. False when it cannot be written.
inline const QString kWhatsNewFile = QLatin1String(platform::OwnFileName(platform::OwnFile::WhatsNewPage));
QString WhatsNewPageHtml(const QString& revisionText);
bool WriteWhatsNewPage(const QString& path, const QString& revisionText);

}  // namespace shell
