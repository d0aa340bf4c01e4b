/*
 * Converts values between QVariant and the text form of the PostgreSQL protocol, and formats them
 * for the screens. Outgoing parameters pass through textoParaBanco, which writes each type in a
 * form the server parses the same way whatever its locale or date style. Results come back through
 * valorDoBanco, which switches on the column's type oid and hands dates, times and timestamps to
 * strict ISO readers that raise ErroModulo instead of yielding an invalid value. nuloDoTipo gives
 * a null of the same metatype a filled value of that oid would have. textoDoValor, comoReal and
 * comoInteiro serve the screens, where null reads as empty or zero.
 */
#include "module/db/Valores.h"

#include "module/db/Erros.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>
#include <libpq-fe.h>

namespace entrada {

namespace {

// Type oids of the built-in types we read (pg_type.h is a server header).
enum : unsigned int {
    OidBool = 16, OidBytea = 17, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23,
    OidOid = 26, OidFloat4 = 700, OidFloat8 = 701, OidDate = 1082,
    OidTime = 1083, OidTimestamp = 1114, OidTimestampTz = 1184, OidNumeric = 1700,
};

// The shortest text that reads back as the same double: 3.334 goes to the
// server as "3.334", not as 3.3340000000000001, so a numeric column keeps
// the weight the station computed, gram for gram.
QString numeroParaTexto(double v)
{
    // 'g' with FloatingPointShortest picks the fewest significant digits that still round-trip to
    // the same double; very large or very small magnitudes come out in exponent form, such as
    // 1e-07, which the server's numeric input also accepts.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Every unreadable result value ends here, so the caller gets an ErroModulo quoting the raw text
// rather than a null or a default value.
[[noreturn]] void ilegivel(const QString &texto)
{
    throw ErroModulo(QStringLiteral("Valor ilegível recebido do banco de dados: \"%1\".").arg(texto));
}

// "10:20:30", optionally ".123456": milliseconds are kept, the rest dropped.
QTime lerHora(const QString &t)
{
    // Captures 1 to 3 are hours, minutes and seconds, and capture 4 is the optional fraction of up
    // to six digits. The expression is static so it is compiled once.
    static const QRegularExpression forma(QStringLiteral(R"(^(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,6}))?$)"));
    const auto m = forma.match(t);
    if (!m.hasMatch())
        ilegivel(t);
    // Pads the fraction and keeps its first three digits, which truncates rather than rounds: ".5"
    // gives "5000", then "500", so 500 ms; ".123456" gives 123 ms; no fraction gives "000", so 0.
    const int ms = (m.captured(4) + QStringLiteral("000")).left(3).toInt();
    const QTime hora(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms);
    // The pattern admits fields such as "25:61:99", and QTime rejects them here; the server's
    // "24:00:00" is also invalid for QTime and raises.
    if (!hora.isValid())
        ilegivel(t);
    return hora;
}

QDate lerData(const QString &t)
{
    // The pattern requires a four-digit year with no suffix, so "infinity" and BC dates fail
    // before parsing; isValid then rejects impossible days such as day 30 of February.
    static const QRegularExpression forma(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    const QDate data = forma.match(t).hasMatch() ? QDate::fromString(t, Qt::ISODate) : QDate();
    if (!data.isValid())
        ilegivel(t);
    return data;
}

QDateTime lerTimestamp(const QString &t)
{
    // "2026-12-15 10:20:30", optionally ".123456", optionally a zone "+03",
    // "-03:30" or "+05:53:28" (with time zone columns); zoned values come
    // back in local time. Anything else (another DateStyle, "infinity", BC
    // dates) cannot be read.
    static const QRegularExpression forma(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2}) (\d{2}:\d{2}:\d{2}(?:\.\d{1,6})?)(?:([+-])(\d{2})(?::(\d{2}))?(?::(\d{2}))?)?$)"));
    const auto m = forma.match(t);
    if (!m.hasMatch())
        ilegivel(t);
    // lerData and lerHora check the date and time parts again, so an impossible day or hour raises
    // even though the overall pattern matched.
    QDateTime dt(lerData(m.captured(1)), lerHora(m.captured(2)));
    // Capture 3 exists only when the text carried an offset, which happens only for with-time-zone
    // columns. Without one, the value keeps the wall-clock time as read.
    if (m.hasCaptured(3)) {
        const int sinal = m.captured(3) == QLatin1String("-") ? -1 : 1;
        // Missing minute or second groups are empty and toInt gives 0. For example, "-03:30" gives
        // sign -1 and 3*3600 + 30*60 = 12600, an offset of -12600 seconds; "+05:53:28" gives
        // +21208.
        const int segundos = m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60 + m.captured(6).toInt();
        // Places the time at that fixed offset and converts it to the machine's local zone, so the
        // same instant is shown as local time.
        dt = QDateTime(dt.date(), dt.time(), QTimeZone(sinal * segundos)).toLocalTime();
    }
    if (!dt.isValid())
        ilegivel(t);
    return dt;
}

} // namespace

// Null or invalid variants return a null QByteArray, which is the form a bound parameter uses to
// be sent as SQL null.
QByteArray textoParaBanco(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Bool:
        // Booleans go as "1" or "0"; the server's boolean input accepts these, and so do integer
        // columns.
        return valor.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return numeroParaTexto(valor.toDouble()).toLatin1();
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        // Keeps milliseconds and writes no offset, so the server reads the wall-clock time as
        // given.
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QByteArray: {
        const QByteArray b = valor.toByteArray();
        // Uses the bytea hex input form: a backslash, an "x", then two hex digits per byte. An
        // empty array goes as null, like empty text.
        return b.isEmpty() ? QByteArray() : QByteArrayLiteral("\\x") + b.toHex();
    }
    default: {
        const QString s = valor.toString();
        // Covers QString and every other type through toString; a result of "" is sent as null.
        if (s.isEmpty())
            return {};
        return s.toUtf8();
    }
    }
}

// Mirrors valorDoBanco case by case, so a null column and a filled one of the same oid carry the
// same metatype. Any oid added to one switch needs the same case in the other.
QVariant nuloDoTipo(unsigned int tipoOid, Inteiros inteiros)
{
    switch (tipoOid) {
    case OidBool: return QVariant(QMetaType::fromType<bool>());
    case OidInt2:
    case OidInt4:
        return inteiros == Inteiros::De64Bits ? QVariant(QMetaType::fromType<qlonglong>())
                                              : QVariant(QMetaType::fromType<int>());
    case OidInt8:
    case OidOid: return QVariant(QMetaType::fromType<qlonglong>());
    case OidFloat4:
    case OidFloat8:
    case OidNumeric: return QVariant(QMetaType::fromType<double>());
    case OidDate: return QVariant(QMetaType::fromType<QDate>());
    case OidTime: return QVariant(QMetaType::fromType<QTime>());
    case OidTimestamp:
    case OidTimestampTz: return QVariant(QMetaType::fromType<QDateTime>());
    case OidBytea: return QVariant(QMetaType::fromType<QByteArray>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

QVariant valorDoBanco(const char *texto, int tamanho, unsigned int tipoOid, Inteiros inteiros)
{
    switch (tipoOid) {
    // The server writes booleans as "t" or "f"; any text but one starting with 't' reads as false.
    case OidBool: return QVariant(texto[0] == 't');
    case OidInt2:
    case OidInt4:
        // De64Bits widens int2 and int4 to qlonglong. fromRawData wraps the buffer without copying
        // it.
        if (inteiros == Inteiros::De64Bits)
            return QVariant(QByteArray::fromRawData(texto, tamanho).toLongLong());
        return QVariant(QByteArray::fromRawData(texto, tamanho).toInt());
    case OidInt8:
    case OidOid: return QVariant(QByteArray::fromRawData(texto, tamanho).toLongLong());
    case OidFloat4:
    case OidFloat8:
    // numeric is read as a double, so digits beyond double precision are lost.
    case OidNumeric: return QVariant(QByteArray::fromRawData(texto, tamanho).toDouble());
    case OidDate: return QVariant(lerData(QString::fromLatin1(texto, tamanho)));
    case OidTime: return QVariant(lerHora(QString::fromLatin1(texto, tamanho)));
    case OidTimestamp:
    case OidTimestampTz: return QVariant(lerTimestamp(QString::fromLatin1(texto, tamanho)));
    case OidBytea: {
        size_t n = 0;
        // PQunescapeBytea returns a buffer that libpq allocates. The QByteArray constructor copies
        // it, and only then is it freed with PQfreemem.
        unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(texto), &n);
        QByteArray r(reinterpret_cast<const char *>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(r);
    }
    // Every other oid, such as text or varchar, is read as UTF-8 text.
    default: return QVariant(QString::fromUtf8(texto, tamanho));
    }
}

QString textoDoValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 3.3340000000000001 shows as "3.334".
        return QString::number(valor.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // A date-time whose time is exactly 00:00:00.000 shows as the date alone. Any other time,
        // even one second past midnight, adds "HH:mm:ss".
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        // Booleans show as capitalised "True" and "False", not as the "1"/"0" sent to the server.
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return valor.toString();
    }
}

double comoReal(const QVariant &valor)
{
    // Null or invalid reads as 0. Other values use QVariant's conversion, which also gives 0 for
    // text that is not a number.
    if (!valor.isValid() || valor.isNull())
        return 0.0;
    return valor.toDouble();
}

qlonglong comoInteiro(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return 0;
    return valor.toLongLong();
}

} // namespace entrada
