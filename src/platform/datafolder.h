#pragma once
// The user's data folder: what the program calls its "program folder". Databases,
// text files, HTML pages and the BackUp folder all live here.
#include <QString>
#include <QStringList>

namespace platform {
// $VELMAR_HOME when set, else Qt's AppDataLocation. Created when missing.
QString DataFolder();
// A file or folder inside the data folder.
QString DataPath(const QString& name);

// The files the program writes into the data folder under names of its own: the one
// registry of those names. Every writer of such a file takes its name from here
// (OwnFileName), so that a name cannot be written without being known to the guard
// below (IsProgramFileName); a new file of the program's is a new member here.
enum class OwnFile {
    Settings,             // Velmar.ini
    UserDb,               // zirizazurud.db
    ReferenceDb,          // rezevoz.db
    RecentList,           // UserRecentData.txt
    FreestyleFormulas,    // FormulaSpacial.txt
    WhatsNewPage,         // update.html
    CapturePicture,       // TempPic.bmp
    PersonalListingPage,  // PersonalListing.html
    MidpointListingPage,  // MidpointListing.html (the midpoint and sensitive-point trees)
    MidpointPage,         // Midpoint.html
    PlanetaryPage,        // Planetary.html
    PaneHtmlPage,         // tmpHtml.html (a pane's or a hit list's page)
    Count
};
constexpr const char* OwnFileName(OwnFile file) {
    switch (file) {
    case OwnFile::Settings: return "Velmar.ini";
    case OwnFile::UserDb: return "zirizazurud.db";
    case OwnFile::ReferenceDb: return "rezevoz.db";
    case OwnFile::RecentList: return "UserRecentData.txt";
    case OwnFile::FreestyleFormulas: return "FormulaSpacial.txt";
    case OwnFile::WhatsNewPage: return "update.html";
    case OwnFile::CapturePicture: return "TempPic.bmp";
    case OwnFile::PersonalListingPage: return "PersonalListing.html";
    case OwnFile::MidpointListingPage: return "MidpointListing.html";
    case OwnFile::MidpointPage: return "Midpoint.html";
    case OwnFile::PlanetaryPage: return "Planetary.html";
    case OwnFile::PaneHtmlPage: return "tmpHtml.html";
    case OwnFile::Count: break;
    }
    return "";
}
// The file in the data folder.
QString OwnFilePath(OwnFile file);

// The files whose loss loses the user's work: the settings, the two databases, the
// recent list and the free-style formulas. Full paths.
QStringList ProgramFilePaths();
// Whether `name`, a bare file name in the data folder, is one the program owns: every
// name of the registry above; the databases' journals (-journal, -wal, -shm) and the
// files the program keeps beside them (.building, .old, .restore, .before-restore,
// .damaged, .damaged2, ...); the settings' lock and their damaged copy
// (Velmar.damaged.ini, numbered too). A temporary file's name ("<name>." and six
// letters) is not among them: a write never takes a name that stands, and the
// user's "Velmar.ini.backup" is the user's. Names alone, compared without case; a
// path in a real folder is judged as its file system compares (ReplacesProgramFile).
bool IsProgramFileName(const QString& name);

// Where the bytes of a file written at `path` land: the absolute path with every
// symbolic link on the way followed, the last name's chain of links however long
// (the system stops at 40; a save and its guard must see the same file). A name
// not made yet stays as it is written. Empty when the links run in a loop.
QString ResolvedPath(const QString& path);
// The same, with why it is empty in `why`: ELOOP for links that run in a loop (the
// system's own resolution fails with ELOOP too, never a walk's chance), EAGAIN
// where the path kept changing while it was followed (a folder swapped for a link
// meanwhile: a link gone, or no longer one, between its look and its reading). A
// resolution that meets a change is made again, a few times, before it says so.
QString ResolvedPath(const QString& path, int* why);

// Whether a file written at `path` would replace one the program owns: a name of
// IsProgramFileName in the data folder, anything in its BackUp folder that a backup
// writes (the two databases, their journals and .new/.old copies, backup.lock) or
// in its PendingWrites folder, through links (ResolvedPath). Names are compared as
// the folder's file system compares them: without case where it folds case (a
// name there that differs only in case is the same file), exactly where it does
// not (a user's own "BACKUP" beside "BackUp" is another folder); folders are the
// same when they are the same folder on the disk.
// A name whose links run in a loop counts too: where it lands cannot be known. A
// path that kept changing while it was followed does not (the write judges the
// folder it opens again).
// Saves and exports the user names are refused then; the program's own writes do
// not ask.
bool ReplacesProgramFile(const QString& path);
// The same for a program folder elsewhere (the databases' folder, where a test or
// a caller keeps them outside the data folder).
bool ReplacesProgramFileIn(const QString& path, const QString& folder);
// The same for a folder already opened (`folder`, a descriptor): whether `name`
// written in it would replace one of the program's own files. The judgement of a
// write made through that descriptor, so that the folder judged is the folder
// written.
bool ReplacesProgramFileAt(int folder, const QString& name);
// The reason given for such a refusal.
inline const QString kProgramFileRefusal = QStringLiteral("ไฟล์นี้เป็นไฟล์ข้อมูลของโปรแกรม Velmar เอง จึงบันทึกทับไม่ได้");
}
