#include "module/db/Valores.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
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

QString numeroParaTexto(double v)
{
    return QString::number(v, 'g', 17);
}

QDateTime lerTimestamp(const QString &t)
{
    // "2026-12-15 10:20:30", optionally ".123456", optionally a zone "+03" or
    // "-03:30" (with time zone columns); zoned values come back in local time.
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    qsizetype i = 19;
    if (i < t.size() && t[i] == u'.') {
        qsizetype fim = i + 1;
        while (fim < t.size() && t[fim].isDigit())
            ++fim;
        dt = dt.addMSecs((t.mid(i + 1, fim - i - 1) + QStringLiteral("000")).left(3).toInt());
        i = fim;
    }
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        const int sinal = t[i] == u'-' ? -1 : 1;
        const QStringList partes = t.mid(i + 1).split(u':');
        const int segundos = partes.value(0).toInt() * 3600 + partes.value(1).toInt() * 60;
        dt.setTimeZone(QTimeZone(sinal * segundos));
        dt = dt.toLocalTime();
    }
    return dt;
}

} // namespace

QByteArray textoParaBanco(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return numeroParaTexto(valor.toDouble()).toLatin1();
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QByteArray: {
        const QByteArray b = valor.toByteArray();
        return b.isEmpty() ? QByteArray() : QByteArrayLiteral("\\x") + b.toHex();
    }
    default: {
        const QString s = valor.toString();
        if (s.isEmpty())
            return {};
        return s.toUtf8();
    }
    }
}

QVariant nuloDoTipo(unsigned int tipoOid)
{
    switch (tipoOid) {
    case OidBool: return QVariant(QMetaType::fromType<bool>());
    case OidInt2:
    case OidInt4: return QVariant(QMetaType::fromType<int>());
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

QVariant valorDoBanco(const char *texto, int tamanho, unsigned int tipoOid)
{
    switch (tipoOid) {
    case OidBool: return QVariant(texto[0] == 't');
    case OidInt2:
    case OidInt4: return QVariant(QByteArray::fromRawData(texto, tamanho).toInt());
    case OidInt8:
    case OidOid: return QVariant(QByteArray::fromRawData(texto, tamanho).toLongLong());
    case OidFloat4:
    case OidFloat8:
    case OidNumeric: return QVariant(QByteArray::fromRawData(texto, tamanho).toDouble());
    case OidDate:
        return QVariant(QDate::fromString(QString::fromLatin1(texto, tamanho), Qt::ISODate));
    case OidTime:
        return QVariant(QTime::fromString(QString::fromLatin1(texto, tamanho).left(12), Qt::ISODateWithMs));
    case OidTimestamp:
    case OidTimestampTz: {
        return QVariant(lerTimestamp(QString::fromLatin1(texto, tamanho)));
    }
    case OidBytea: {
        size_t n = 0;
        unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(texto), &n);
        QByteArray r(reinterpret_cast<const char *>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(r);
    }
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
        return QString::number(valor.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return valor.toString();
    }
}

double comoReal(const QVariant &valor)
{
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
