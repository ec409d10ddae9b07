#include "shell/settingscheck.h"
#include "platform/failuretext.h"
#include "platform/filereading.h"

#include "platform/leftovers.h"
#include "shell/options.h"
#include "shell/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStringDecoder>
#include <QtDebug>

namespace shell {
namespace {

const QString kOwnGroup = QStringLiteral("Option");

bool ControlByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

bool Utf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    (void)text;
    return !utf8.hasError();
}

// A value name as the report shows it, or an empty text when it cannot be read.
QString ReadableName(QByteArrayView name) {
    name = name.trimmed();
    if (name.isEmpty() || name.startsWith('[') || name.contains('"') || !Utf8(name)) return QString();
    for (const char c : name)
        if (ControlByte(c)) return QString();
    return QString::fromUtf8(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Where a value line's name ends, as the settings reader finds it: at the first '='
// outside quotes, a backslash taking the character after it; a ';' outside quotes
// begins a comment. -1 when the reader would run the line into the next one (a
// quote left open, a backslash at the end) or finds no '=' before the comment.
qsizetype ValueSplit(QByteArrayView line) {
    bool quoted = false;
    qsizetype equals = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (++i >= line.size()) return -1;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ';') {
            return equals;
        } else if (c == '=' && !quoted && equals < 0) {
            equals = i;
        }
    }
    return quoted ? -1 : equals;
}

// The settings the user makes that have a default, by the names they are stored
// under (the version that ran last is none of the user's).
QStringList DefaultedValueNames() {
    QStringList names;
    for (const auto& option : OptionTexts(Options{})) names << option.first;
    names << QStringLiteral("StringUserFormula") << QStringLiteral("IntUserFormula")
          << QStringLiteral("PositionUserFormula");
    return names;
}

QString FreeAsidePath(const QString& path) {
    const QFileInfo info(path);
    QString aside = info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged.ini"));
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged%1.ini").arg(n));
    return aside;
}

// Keeps the damaged file whole beside it, then puts the sound lines in its place in
// one step, so that an interruption leaves either file whole.
QString KeepAsideAndRewrite(const QString& path, const QByteArray& soundText) {
    const QString aside = FreeAsidePath(path);
    if (!platform::CopyFileWhole(path, aside)) return QString();
    platform::SaveFile out(path);
    if (!out.open() || out.device().write(soundText) != soundText.size() || !out.commit())
        qWarning().noquote() << "Velmar: the readable settings could not be written back to" << path;
    return aside;
}

}  // namespace

SettingsSalvage SalvageSettingsText(const QByteArray& bytes) {
    SettingsSalvage out;
    QString group;            // of the last sound group line
    bool groupKnown = true;   // false under a damaged group line
    const auto lose = [&](QByteArrayView line) {
        const qsizetype equals = line.indexOf('=');
        const QString name = groupKnown && equals > 0 ? ReadableName(line.first(equals)) : QString();
        if (name.isEmpty()) {
            ++out.unreadableLines;
            return;
        }
        const bool own = group.compare(kOwnGroup, Qt::CaseInsensitive) == 0;
        out.damagedValues << (own ? name : group.isEmpty() ? name : group + QLatin1Char('/') + name);
    };
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        const QByteArrayView raw = QByteArrayView(bytes).sliced(start, end - start);
        start = end + 1;
        const QByteArrayView line = raw.trimmed();
        if (line.isEmpty()) continue;
        bool sound = Utf8(line);
        for (const char c : line) sound = sound && !ControlByte(c);
        if (line.startsWith('[')) {
            const QByteArrayView name = line.size() >= 2 ? line.sliced(1, line.size() - 2) : QByteArrayView();
            // The reader ends a line at a ';' (a comment) even inside the brackets.
            sound = sound && line.endsWith(']') && !name.isEmpty() && !name.contains('[') && !name.contains(']') &&
                    !name.contains('"') && !name.contains('\\') && !name.contains(';');
            groupKnown = sound;
            if (!sound) {
                ++out.unreadableLines;
                continue;
            }
            group = QString::fromUtf8(name);
        } else if (line.startsWith(';')) {
            // A comment holds nothing the reader takes; bytes that no editor writes
            // into one still tell of damage.
            if (!sound) {
                ++out.unreadableLines;
                continue;
            }
        } else {
            const qsizetype equals = sound ? ValueSplit(line) : -1;
            sound = equals > 0 && groupKnown && !ReadableName(line.first(equals)).isEmpty();
            if (!sound) {
                lose(line);
                continue;
            }
            ++out.values;
        }
        out.soundText.append(line.data(), line.size());
        out.soundText.append('\n');
    }
    return out;
}

SettingsFileCheck CheckSettingsFile() {
    SettingsFileCheck check;
    check.path = RegistryFilePath();
    const QFileInfo info(check.path);
    if (!info.exists()) return check;
    check.state = SettingsFileCheck::State::Sound;
    const std::optional<QByteArray> read = platform::ReadRegularFile(check.path);
    if (!read) return check;
    const QByteArray bytes = *read;
    SettingsSalvage salvage = SalvageSettingsText(bytes);
    bool damaged = salvage.damaged();
    // What the reader itself refuses is damage even when no line shows it.
    if (!damaged) damaged = QSettings(check.path, QSettings::IniFormat).status() == QSettings::FormatError;
    // Lines whose names cannot be read may have held any option: every option that no
    // longer reads is named then. Otherwise the damaged lines name all that was lost.
    bool unknownLost = true;
    if (damaged) {
        check.state = SettingsFileCheck::State::Damaged;
        check.asidePath = KeepAsideAndRewrite(check.path, salvage.soundText);
        check.fellBack = salvage.damagedValues;
        unknownLost = salvage.unreadableLines > 0 || !salvage.damaged();
    } else if (salvage.values == 0) {
        check.state = SettingsFileCheck::State::Empty;
    } else {
        return check;
    }
    QSet<QString> named;
    for (const QString& name : check.fellBack) named.insert(name.toLower());
    int missing = 0;
    const QStringList defaulted = DefaultedValueNames();
    for (const QString& name : defaulted) {
        if (RegGetString(OptionKey, name) != RegistryErrorText) continue;
        ++missing;
        if (unknownLost && !named.contains(name.toLower())) check.fellBack << name;
        named.insert(name.toLower());
    }
    check.allFellBack = unknownLost && missing == defaulted.size();
    return check;
}

QString SettingsCheckMessage(const SettingsFileCheck& check) {
    using State = SettingsFileCheck::State;
    if (check.state != State::Damaged && check.state != State::Empty) return QString();
    QStringList lines;
    const bool backupLost = check.allFellBack || check.fellBack.contains(QStringLiteral("BackupData"), Qt::CaseInsensitive);
    if (check.state == State::Empty) {
        lines << kSettingsEmptyMessage;
    } else {
        lines << kSettingsDamagedMessage;
        if (check.allFellBack)
            lines << QStringLiteral("ค่าตั้งทุกค่าอ่านไม่ได้ จึงกลับเป็นค่าเริ่มต้น");
        else if (check.fellBack.isEmpty())
            lines << QStringLiteral("ไม่มีค่าตั้งใดกลับเป็นค่าเริ่มต้น");
        else
            lines << QStringLiteral("ค่าตั้งที่อ่านไม่ได้และกลับเป็นค่าเริ่มต้น: ") + check.fellBack.join(QStringLiteral(", "));
    }
    if (backupLost)
        lines << QStringLiteral("(รวมถึงการสำรองข้อมูลเมื่อออกจากโปรแกรม กรุณาตั้งค่าใหม่ที่หน้าตัวเลือก)");
    else if (!check.fellBack.isEmpty())
        lines << QStringLiteral("กรุณาตรวจสอบค่าตั้งที่หน้าตัวเลือก");
    if (check.state == State::Empty) {
        lines << platform::FileLine(check.path);
    } else if (!check.asidePath.isEmpty()) {
        lines << QStringLiteral("ไฟล์เดิมเก็บไว้ที่:") << QDir::toNativeSeparators(check.asidePath);
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace shell
