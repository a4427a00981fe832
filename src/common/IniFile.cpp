/*
 * Reads and writes single INI values and converts between their text and C++ types. Each typed
 * read fetches the text through readIni, and the converters then either fill a result or hand back
 * a ConversionError, which the public function shows and turns into False. Writes run the other
 * way, through textForm. The functions that take a file name convert nothing; they check section
 * and key first, then choose between the file and the per-user profile. No value is cached here,
 * so each read goes back to the profile layer.
 */
#include "common/IniFile.h"

#include <QDir>
#include <QLineEdit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/ProgramFolder.h"
#include "platform/profile/ProfileFile.h"

namespace {

constexpr int kIniReadBytes = 1023;      // funINIRead reads into a 1024-byte buffer
constexpr int kProfileReadBytes = 255;   // GetProfileEx into a 256-byte buffer

// Run-time errors of the conversions, by the numbers the program reports them with.
struct ConversionError {
    int number;
    QString description;
};
const ConversionError kOverflow{6, QStringLiteral("オーバーフローしました。")};
const ConversionError kTypeMismatch{13, QStringLiteral("型が一致しません。")};
const ConversionError kInvalidNull{94, QStringLiteral("Null の使い方が不正です。")};

void showError(const char* procedure, const ConversionError& error) {
    showTrappedError(QLatin1String(procedure), error.number, error.description);
}

// The whole part of a numeric text: what stands before the point, trimmed.
QString wholePart(const QString& text) {
    // "-12.9" gives "-12" and ".5" gives an empty text, so callers must cope with a result that
    // holds no digits.
    const qsizetype point = text.indexOf(u'.');
    return (point < 0 ? text : text.left(point)).trimmed();
}

// Has no error path, unlike toInt32: "40000", a sign alone or an empty whole part all end as 0,
// and the caller can't tell them from a stored 0.
qint16 toInt16(const QString& text) {
    if (!isNumeric(text)) return 0;
    bool ok = false;
    const qlonglong n = wholePart(text).toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(n);
}

// A failure (a sign alone, a number beyond 32 bits) comes back as the error.
std::optional<ConversionError> toInt32(const QString& text, qint32& result) {
    if (!isNumeric(text)) {
        result = 0;
        return std::nullopt;
    }
    const QString whole = wholePart(text);
    // ".5" is numeric but has nothing before the point, so it counts as 0 and not as an error.
    if (whole.isEmpty()) {
        result = 0;
        return std::nullopt;
    }
    if (whole == u"-" || whole == u"+") return kTypeMismatch;
    bool ok = false;
    const qlonglong n = whole.toLongLong(&ok);  // the text is digits: failing means too long
    // Two limits meet here: a text too long for 64 bits fails in toLongLong, while 3000000000
    // parses but lies above 2147483647. Both give kOverflow, and result stays unset.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return kOverflow;
    result = static_cast<qint32>(n);
    return std::nullopt;
}

std::optional<ConversionError> toReal(const QString& text, double limit, double& result) {
    if (!isNumeric(text)) {
        result = 0;
        return std::nullopt;
    }
    const double x = text.trimmed().toDouble();
    // With FLT_MAX as limit, 1E39 is refused here although a double holds it, which keeps the
    // later cast to float in range. With DBL_MAX only the finite test can refuse, as an
    // overflowing text converts to infinity.
    if (!std::isfinite(x) || std::fabs(x) > limit) return kOverflow;
    result = x;
    return std::nullopt;
}

QString readIni(const QString& section, const QString& key) {
    return profile::readString(iniFilePath(), section, key, kIniReadBytes);
}

// The text form of a value as the settings file holds it, or nothing for Null.
std::optional<QString> textForm(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        // Seven digits hide the float's binary tail: 0.1f is written as 0.1, not
        // 0.100000001490116. The upper case turns an exponent such as 1e+20 into 1E+20.
        return QString::number(value.toFloat(), 'g', 7).toUpper();
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15).toUpper();
    default:
        // A type with no text form comes back empty just as Null does; funINIWrite looks at the
        // value again to tell the two apart.
        if (!value.canConvert<QString>()) return std::nullopt;
        return value.toString();
    }
}

bool isBlankName(const QString& name) {
    // An empty name passes the loop untouched and so counts as blank. Only the ordinary space is
    // skipped: a tab or a full-width space makes the name count as filled.
    for (QChar c : name)
        if (c != u' ') return false;
    return true;
}

// Section and key must hold something: otherwise the "パラメタ不正検出" box.
bool checkParameters(const char* procedure, const QString& file, const QString& section,
                     const QString& key) {
    // The file name isn't tested, because an empty one is a valid choice that means the per-user
    // profile; it only appears in the message.
    if (!isBlankName(section) && !isBlankName(key)) return true;
    const QString text = funMsgMake(QLatin1String(procedure) + QStringLiteral("(%,%,%)"), file, section, key);
    MsgBox(text, vbCritical, QStringLiteral("パラメタ不正検出"));
    return false;
}

}  // namespace

QString iniFilePath() { return QDir(gsAppPath).filePath(QStringLiteral("ReviVor5.ini")); }

bool funINIRead(const QString& section, const QString& key, QString& value) {
    value = readIni(section, key);
    return true;
}

bool funINIRead(const QString& section, const QString& key, qint16& value) {
    value = toInt16(readIni(section, key));
    return true;
}

bool funINIRead(const QString& section, const QString& key, qint32& value) {
    qint32 result = 0;
    if (const auto error = toInt32(readIni(section, key), result)) {
        showError("funINIRead", *error);
        return false;
    }
    value = result;
    return true;
}

bool funINIRead(const QString& section, const QString& key, float& value) {
    double result = 0;
    if (const auto error = toReal(readIni(section, key), FLT_MAX, result)) {
        showError("funINIRead", *error);
        return false;
    }
    value = static_cast<float>(result);
    return true;
}

bool funINIRead(const QString& section, const QString& key, double& value) {
    double result = 0;
    if (const auto error = toReal(readIni(section, key), DBL_MAX, result)) {
        showError("funINIRead", *error);
        return false;
    }
    value = result;
    return true;
}

bool funINIRead(const QString& section, const QString& key, bool& value) {
    // Upper-casing lets the "True" that funINIWrite stores read back as true. Any other text, "1"
    // and "ON" included, gives false without an error.
    const QString text = readIni(section, key).toUpper();
    value = text == u"YES" || text == u"TRUE";
    return true;
}

bool funINIWrite(const QString& section, const QString& key, const QVariant& value) {
    const auto text = textForm(value);
    if (!text) {
        // An empty textForm has two causes: a valid value that can't become text reports error 13,
        // a Null or invalid one error 94.
        showError("funINIWrite", value.isValid() && !value.isNull() ? kTypeMismatch : kInvalidNull);
        return false;
    }
    return profile::writeString(iniFilePath(), section, key, *text);
}

bool funINIWrite(const QString& section, const QString& key, const QLineEdit& textBox) {
    return funINIWrite(section, key, QVariant(textBox.text()));
}

QString GetProfileEx(const QString& file, const QString& section, const QString& key) {
    // The check comes before the choice of source, so a blank section or key shows the box for the
    // per-user profile too. The caller gets the same empty text as for a missing key.
    if (!checkParameters("GetProfileEx", file, section, key)) return QString();
    if (file.isEmpty()) return profile::readWindowsProfile(section, key, kProfileReadBytes);
    return profile::readString(file, section, key, kProfileReadBytes);
}

bool WriteProfileEx(const QString& file, const QString& section, const QString& key,
                    const QString& value) {
    if (!checkParameters("WriteProfileEx", file, section, key)) return false;
    if (file.isEmpty()) return profile::writeWindowsProfile(section, key, value);
    return profile::writeString(file, section, key, value);
}
