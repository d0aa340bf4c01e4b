/*
 * Turns one row of a Resultado into typed values that the caller asked for by column name. A Linha
 * holds its own Resultado and a row index, and the constructor checks that the index exists. Each
 * ...OuNulo getter reads a QVariant through Resultado::value, returns nullopt when it is invalid
 * or null, and accepts only the types listed for that getter; anything else goes to tipoErrado,
 * which throws. The required getters wrap these through exigir, so a null becomes an error too.
 * umaLinha and umaOuNenhuma check a result's row count before building a Linha.
 */
#include "module/db/Linha.h"

#include "module/db/Valores.h"

#include <cmath>
#include <limits>

namespace entrada {

namespace {

// Doubles hold every integer below 2^53 exactly; from there on a numeric
// read as a double may already be another number (2^53 + 1 reads as 2^53).
constexpr double kMaiorInteiroExato = 9007199254740992.0;

// Only these six integer metatypes count as integral. Any other type falls through to the caller's
// remaining checks and, failing those, to tipoErrado.
bool ehInteiro(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool ehReal(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Being noreturn lets each getter end on this call without a return statement. The message names
// the column, the expected kind, the value as text and its metatype name.
[[noreturn]] void tipoErrado(const QString &coluna, const char *esperado, const QVariant &v)
{
    throw ErroModulo(QStringLiteral("Campo \"%1\" não é %2: o banco de dados devolveu \"%3\" (%4).")
                         .arg(coluna, QString::fromUtf8(esperado), textoDoValor(v),
                              QString::fromLatin1(v.metaType().name())));
}

} // namespace

// Checking here means every later valor() call addresses a real row. For example, asking for row 3
// of a 3-row result throws "Linha 3 não existe no resultado (3 linhas)".
Linha::Linha(Resultado resultado, int linha)
    : m_resultado(std::move(resultado)), m_linha(linha)
{
    if (linha < 0 || linha >= m_resultado.rowCount())
        throw ErroModulo(
            QStringLiteral("Linha %1 não existe no resultado (%2 linhas).").arg(linha).arg(m_resultado.rowCount()));
}

QVariant Linha::valor(const QString &coluna) const
{
    return m_resultado.value(m_linha, coluna);
}

// An invalid QVariant and a valid-but-null one both count as null here, the same test every getter
// uses.
bool Linha::nulo(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    return !v.isValid() || v.isNull();
}

std::optional<qint64> Linha::inteiroOuNulo(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (ehInteiro(v)) {
        // A ULongLong above the qint64 maximum would wrap when cast, so it is rejected: 2^63 would
        // otherwise read as -2^63.
        if (v.typeId() == QMetaType::ULongLong && v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            tipoErrado(coluna, "um número inteiro de 64 bits", v);
        return qint64(v.toLongLong());
    }
    if (ehReal(v)) {
        const double d = v.toDouble();
        // A double is accepted only if it is finite, whole and strictly below 2^53 in magnitude.
        // So 42.0 gives 42, 42.5 raises, and 9007199254740992.0 raises because it is not strictly
        // below the limit.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < kMaiorInteiroExato)
            return qint64(d);
        tipoErrado(coluna, "um número inteiro exato", v);
    }
    // Text is never parsed here. A QString holding "12" raises instead of reading as 12.
    tipoErrado(coluna, "um número inteiro", v);
}

std::optional<double> Linha::realOuNulo(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (ehReal(v) || ehInteiro(v))
        return v.toDouble();
    tipoErrado(coluna, "um número", v);
}

std::optional<QString> Linha::textoOuNulo(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Only a QString value passes, and it comes back as stored, with no trimming.
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    tipoErrado(coluna, "um texto", v);
}

std::optional<QDate> Linha::dataOuNulo(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // For a timestamp only the date part is kept and the time of day is dropped.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    tipoErrado(coluna, "uma data", v);
}

std::optional<QDateTime> Linha::dataHoraOuNulo(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // A plain date becomes that day's start in local time.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    tipoErrado(coluna, "uma data e hora", v);
}

std::optional<bool> Linha::logicoOuNulo(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Integer flags count only as 0 or 1. A 2 raises rather than reading as true.
    if (ehInteiro(v) && (v.toLongLong() == 0 || v.toLongLong() == 1))
        return v.toLongLong() == 1;
    tipoErrado(coluna, "um valor lógico (verdadeiro ou falso, 1 ou 0)", v);
}

namespace {

// Only turns nullopt into the "sem valor" error. Wrong types have already been raised by the
// ...OuNulo call that produced v.
template <typename T>
T exigir(const std::optional<T> &v, const QString &coluna)
{
    if (!v)
        throw ErroModulo(QStringLiteral("Campo \"%1\" sem valor (nulo) onde um valor é obrigatório.").arg(coluna));
    return *v;
}

} // namespace

qint64 Linha::inteiro(const QString &coluna) const { return exigir(inteiroOuNulo(coluna), coluna); }
double Linha::real(const QString &coluna) const { return exigir(realOuNulo(coluna), coluna); }
QString Linha::texto(const QString &coluna) const { return exigir(textoOuNulo(coluna), coluna); }
QDate Linha::data(const QString &coluna) const { return exigir(dataOuNulo(coluna), coluna); }
QDateTime Linha::dataHora(const QString &coluna) const { return exigir(dataHoraOuNulo(coluna), coluna); }
bool Linha::logico(const QString &coluna) const { return exigir(logicoOuNulo(coluna), coluna); }

// The wording depends on the count: 0 says nothing was found, and 3 says "3 registros encontrados
// onde só um era esperado."
ErroQuantidadeLinhas::ErroQuantidadeLinhas(int quantidade)
    : ErroModulo(quantidade == 0
                     ? QStringLiteral("Nenhum registro encontrado onde um era esperado.")
                     : QStringLiteral("%1 registros encontrados onde só um era esperado.").arg(quantidade)),
      m_quantidade(quantidade)
{
}

Linha umaLinha(const Resultado &resultado)
{
    if (resultado.rowCount() != 1)
        throw ErroQuantidadeLinhas(resultado.rowCount());
    return Linha(resultado, 0);
}

// An empty result gives nullopt. Anything else goes to umaLinha, so two rows raise
// ErroQuantidadeLinhas(2).
std::optional<Linha> umaOuNenhuma(const Resultado &resultado)
{
    if (resultado.isEmpty())
        return std::nullopt;
    return umaLinha(resultado);
}

} // namespace entrada
