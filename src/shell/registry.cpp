#include "shell/registry.h"

#include "platform/datafolder.h"
#include "platform/filereading.h"
#include "platform/leftovers.h"
#include "platform/programlock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <QtDebug>

#include <utility>

namespace shell {
namespace {

std::function<void(const QString&)>& MessageHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

std::function<void(const QString&, const QString&, const QString&)>& WriteFailureHandler() {
    static std::function<void(const QString&, const QString&, const QString&)> handler;
    return handler;
}
bool gWriteFailing = false;
// The last write found the lock held by a live holder for its whole wait: the writes
// after it try the lock once, until a write goes through again. A holder stuck with
// it would otherwise freeze the program for a whole wait at every write.
bool gHolderKeptLock = false;


std::chrono::milliseconds& SettingsLockWaitRef() {
    static std::chrono::milliseconds wait = kSettingsLockWait;
    return wait;
}
}  // namespace

void SetSettingsLockWait(std::chrono::milliseconds wait) { SettingsLockWaitRef() = wait; }
std::chrono::milliseconds SettingsLockWait() { return SettingsLockWaitRef(); }

namespace {

enum class Written { Nothing, Done, Failed };

// The system's words for the last write that failed.
QString gWriteFailureWords;

Written Failed(const QString& words) {
    gWriteFailureWords = words;
    return Written::Failed;
}
QString SystemWords(int error) { return error ? QString::fromLocal8Bit(std::strerror(error)) : QString(); }

// The file's bytes into a new file, its permissions kept.
bool CopyInto(const QString& from, const QString& to, QString& words) {
    QFile in;
    if (!platform::OpenRegularFile(in, from, &words)) return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        words = in.errorString();
        return false;
    }
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        words = out.errorString();
        return false;
    }
    out.setPermissions(in.permissions());
    if (out.write(bytes) == bytes.size() && out.flush()) return true;
    words = out.errorString();
    return false;
}

// Every change of the file is one write of it. Under the file's lock (the one every
// instance's writes take), the change is made on a copy among the write note's own
// files, and that copy, flushed to the disk, takes the file's place in one step. A
// write killed at any point leaves only files its note names. `change` answers
// false when it has nothing to change.
template <class Change>
Written ChangeSettingsFile(Change&& change) {
    const QString path = RegistryFilePath();
    // Judged by its holder: a lock nobody holds is taken at once, whatever it says, and
    // one that cannot be taken and is not held (another user's that cannot be removed,
    // no file at the name) is refused at once with what stands there. Only a live
    // holder (another instance's write, a moment long) is waited for.
    platform::ProgramLock lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(gHolderKeptLock ? std::chrono::milliseconds::zero() : SettingsLockWait())) {
        gHolderKeptLock = lock.error() == QLockFile::LockFailedError;
        return Failed(lock.notMade() ? SystemWords(lock.systemError()) : lock.refusal());
    }
    gHolderKeptLock = false;
    const platform::PendingWrite pending(path);
    const QString work = pending.ownFile(QStringLiteral(".ini"));
    errno = 0;
    if (work.isEmpty()) return Failed(SystemWords(errno));
    if (QString words; QFileInfo::exists(path) && !CopyInto(path, work, words)) return Failed(words);
    {
        QSettings settings(work, QSettings::IniFormat);
        if (!change(settings)) return Written::Nothing;
        errno = 0;
        settings.sync();
        // QSettings keeps no words of its own: the system's last error is the reason.
        if (settings.status() != QSettings::NoError) return Failed(SystemWords(errno));
    }
    if (!QFileInfo::exists(work)) return Written::Nothing;
    // Readers in this process know the file by its size and time: the new file's
    // time must come after the old one's even when both fall in one clock tick.
    const QDateTime before = QFileInfo(path).lastModified();
    if (before.isValid() && QFileInfo(work).lastModified() <= before) {
        QFile touched(work);
        if (touched.open(QIODevice::ReadWrite)) touched.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime);
    }
    QString words;
    return platform::ReplaceFileWith(work, path, &words) ? Written::Done : Failed(words);
}

// After every write: a failure is reported once, until a write works again.
bool NoteWrite(Written written, const QString& valueName) {
    if (written != Written::Failed) {
        if (written == Written::Done) gWriteFailing = false;
        return true;
    }
    if (!gWriteFailing) {
        gWriteFailing = true;
        if (WriteFailureHandler())
            WriteFailureHandler()(RegistryFilePath(), valueName, gWriteFailureWords);
        else
            qWarning().noquote() << "Velmar: cannot write" << RegistryFilePath() << valueName;
    }
    return false;
}

void ReportFormat(const QString& keyPath) {
    const QString text = QStringLiteral("Incorrect Format:\n\n") + keyPath;
    if (MessageHandler())
        MessageHandler()(text);
    else
        qWarning().noquote() << text;
}

// Keys created in this run that hold nothing yet. An INI file cannot keep an empty
// group, so an empty key lives only until the program ends; the option writes that
// follow every creation fill it at once.
QSet<QString>& CreatedKeys() {
    static QSet<QString> keys;
    return keys;
}

// Where a key path lives in the INI file. `group` uses '/' between levels and is
// empty for the program's own top key.
struct Location {
    QStringList levels;
    bool isRoot = false;  // a bare root name: always there, like the platform's roots
    bool own = false;     // under the program's own top key (INI top level)
};

const QStringList& OwnPrefix() {
    static const QStringList prefix{QStringLiteral("SOFTWARE"), QStringLiteral("VintrasaVelmar")};
    return prefix;
}

// False for a malformed path, an unknown root or a level the INI file cannot name.
bool Locate(const QString& keyPath, Location& where) {
    uint32_t root = 0;
    QString sub;
    if (!SplitKeyPath(keyPath, root, sub)) return false;
    if (root == 0) return false;
    const QString rootName = keyPath.section(QLatin1Char('\\'), 0, 0);
    QStringList levels = sub.isEmpty() ? QStringList() : sub.split(QLatin1Char('\\'));
    for (const QString& level : levels) {
        // '/' would split a level in two inside the INI file; an empty level names no key.
        if (level.isEmpty() || level.contains(QLatin1Char('/'))) return false;
    }
    const bool own = root == 0x80000002u && levels.size() >= OwnPrefix().size() &&
                     levels[0].compare(OwnPrefix()[0], Qt::CaseInsensitive) == 0 &&
                     levels[1].compare(OwnPrefix()[1], Qt::CaseInsensitive) == 0;
    where.own = own;
    if (own) {
        levels.remove(0, OwnPrefix().size());
    } else {
        where.isRoot = levels.isEmpty();
        levels.prepend(rootName);
    }
    where.levels = levels;
    return true;
}

bool ValidValueName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// Names in the registry are not case-sensitive; the INI file is. Each level takes the
// spelling already stored, so "option" and "Option" are one key.
QString ResolveGroup(QSettings& settings, const QStringList& levels) {
    QStringList resolved;
    for (const QString& level : levels) {
        QString name = level;
        const QStringList children = settings.childGroups();
        for (const QString& child : children) {
            if (child.compare(level, Qt::CaseInsensitive) == 0) {
                name = child;
                break;
            }
        }
        settings.beginGroup(name);
        resolved << name;
    }
    for (qsizetype i = 0; i < resolved.size(); ++i) settings.endGroup();
    return resolved.join(QLatin1Char('/'));
}

QString ResolveValueName(QSettings& settings, const QString& group, const QString& name) {
    settings.beginGroup(group);
    const QStringList keys = settings.childKeys();
    settings.endGroup();
    for (const QString& key : keys)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return key;
    return name;
}

QString Join(const QString& group, const QString& name) {
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

bool GroupExists(QSettings& settings, const QString& group, bool isRoot) {
    if (isRoot) return true;
    if (CreatedKeys().contains(group.toLower())) return true;
    settings.beginGroup(group);
    const bool filled = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return filled;
}

QString VariantText(const QVariant& value) {
    // A hand-edited file may hold an unquoted comma list, which the INI reader splits.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

}  // namespace

QString RegistryFilePath() { return platform::OwnFilePath(platform::OwnFile::Settings); }

namespace {
// The settings as the readers open them. Something other than a file at the name (a
// pipe, a device) reads as no settings at all: opening it would wait for a writer that
// never comes. A name below it can exist only when it is a folder, which holds no settings.
QString ReadableSettingsPath() {
    // Read by its name (QSettings): only a regular file is read, by the one rule for the
    // program's own files; a pipe there would hold the read for ever.
    const QString path = RegistryFilePath();
    const platform::Standing standing = platform::StandingAt(path);
    if (standing == platform::Standing::Nothing || standing == platform::Standing::RegularFile) return path;
    return path + QStringLiteral("/-");
}
}  // namespace

uint32_t RootKeyFromName(const QString& name) {
    static const std::pair<const char*, uint32_t> roots[] = {
        {"HKEY_CLASSES_ROOT", 0x80000000u},     {"HKEY_CURRENT_USER", 0x80000001u},
        {"HKEY_LOCAL_MACHINE", 0x80000002u},    {"HKEY_USERS", 0x80000003u},
        {"HKEY_PERFORMANCE_DATA", 0x80000004u}, {"HKEY_CURRENT_CONFIG", 0x80000005u},
        {"HKEY_DYN_DATA", 0x80000006u},
    };
    for (const auto& [text, handle] : roots)
        if (name == QLatin1String(text)) return handle;
    return 0;
}

bool SplitKeyPath(const QString& keyPath, uint32_t& root, QString& subKey) {
    if (keyPath.endsWith(QLatin1Char('\\')) || !keyPath.startsWith(QLatin1String("HKEY_"))) {
        ReportFormat(keyPath);
        return false;
    }
    const qsizetype slash = keyPath.indexOf(QLatin1Char('\\'));
    if (slash < 0) {
        root = RootKeyFromName(keyPath);
        subKey.clear();
    } else {
        root = RootKeyFromName(keyPath.left(slash));
        subKey = keyPath.mid(slash + 1);
    }
    return true;
}

QString RegGetString(const QString& keyPath, const QString& valueName) {
    Location where;
    if (!Locate(keyPath, where)) return QString();
    if (!ValidValueName(valueName)) return RegistryErrorText;
    QSettings settings(ReadableSettingsPath(), QSettings::IniFormat);
    const QString group = ResolveGroup(settings, where.levels);
    const QString key = Join(group, ResolveValueName(settings, group, valueName));
    if (!settings.contains(key)) return RegistryErrorText;
    QString text = VariantText(settings.value(key));
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0) text.truncate(nul);
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead) == QLatin1Char(' ')) ++lead;
    return text.mid(lead);
}

bool RegSetString(const QString& keyPath, const QString& valueName, const QString& text) {
    return RegSetStrings(keyPath, {{valueName, text}});
}

bool RegSetStrings(const QString& keyPath, const QList<QPair<QString, QString>>& values) {
    Location where;
    if (!Locate(keyPath, where)) return false;
    if (values.isEmpty()) return true;
    bool keyFound = false;
    bool all = true;
    const Written written = ChangeSettingsFile([&](QSettings& settings) {
        const QString group = ResolveGroup(settings, where.levels);
        keyFound = GroupExists(settings, group, where.isRoot);
        if (!keyFound) return false;
        bool any = false;
        for (const auto& [name, text] : values) {
            if (!ValidValueName(name)) {
                all = false;
                continue;
            }
            settings.setValue(Join(group, ResolveValueName(settings, group, name)), text);
            any = true;
        }
        return any;
    });
    return NoteWrite(written, values.first().first) && keyFound && all;
}

void RegCreateKeyPath(const QString& keyPath) {
    Location where;
    if (!Locate(keyPath, where)) return;
    QSettings settings(ReadableSettingsPath(), QSettings::IniFormat);
    const QString group = ResolveGroup(settings, where.levels);
    if (where.own) CreatedKeys().insert(QString());
    QString prefix;
    for (const QString& level : group.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        prefix = prefix.isEmpty() ? level : prefix + QLatin1Char('/') + level;
        CreatedKeys().insert(prefix.toLower());
    }
    CreatedKeys().insert(group.toLower());
}

bool RegKeyExists(const QString& keyPath) {
    Location where;
    if (!Locate(keyPath, where)) return false;
    QSettings settings(ReadableSettingsPath(), QSettings::IniFormat);
    return GroupExists(settings, ResolveGroup(settings, where.levels), where.isRoot);
}

void RegDeleteValue(const QString& keyPath, const QString& valueName) {
    Location where;
    if (!Locate(keyPath, where) || !ValidValueName(valueName)) return;
    ChangeSettingsFile([&](QSettings& settings) {
        const QString group = ResolveGroup(settings, where.levels);
        const QString key = Join(group, ResolveValueName(settings, group, valueName));
        if (!settings.contains(key)) return false;
        settings.remove(key);
        return true;
    });
}

void RegDeleteKey(const QString& keyPath) {
    Location where;
    if (!Locate(keyPath, where) || where.isRoot) return;
    ChangeSettingsFile([&](QSettings& settings) {
        const QString group = ResolveGroup(settings, where.levels);
        const QString lower = group.toLower();
        CreatedKeys().removeIf([&](const QString& k) {
            return lower.isEmpty() || k == lower || k.startsWith(lower + QLatin1Char('/'));
        });
        if (group.isEmpty())
            settings.clear();
        else
            settings.remove(group);
        return true;
    });
}

void SetRegistryWriteFailureHandler(std::function<void(const QString&, const QString&, const QString&)> handler) {
    WriteFailureHandler() = std::move(handler);
}

void SetRegistryMessageHandler(std::function<void(const QString&)> handler) {
    MessageHandler() = std::move(handler);
}

}  // namespace shell
