#pragma once

#include "module/db/Erros.h"
#include "module/db/Resultado.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace entrada {

// One row of a result, read by column name in the type the caller needs.
//
// The typed getters say what the caller expects, and anything else is an
// error raised as ErroModulo naming the column, never a quiet 0 or "":
// - a null where a value is required (`inteiro`, `real`, `texto`, ...);
//   where null is a legitimate answer, the `...OuNulo` forms give
//   std::nullopt for it, and the caller decides what none means;
// - a value of another kind: a text or a date where a number is expected, a
//   fractional or inexact numeric where an integer is (ids are 64-bit
//   integers and never pass through a double);
// - a column the result does not have.
//
// What each reads: `inteiro` integral columns (smallint, integer, bigint) and
// numeric values that are whole and exact; `real` any number; `texto` text
// columns (char, varchar, text), as they came (no trimming); `data` dates and
// timestamps (their date); `dataHora` timestamps and dates (at midnight);
// `logico` booleans and the integer flags 0 and 1.
class Linha {
public:
    Linha(Resultado resultado, int linha);

    const Resultado &resultado() const { return m_resultado; }
    int numero() const { return m_linha; }

    bool nulo(const QString &coluna) const;
    // The value as read (see Resultado), null included.
    QVariant valor(const QString &coluna) const;

    qint64 inteiro(const QString &coluna) const;
    double real(const QString &coluna) const;
    QString texto(const QString &coluna) const;
    QDate data(const QString &coluna) const;
    QDateTime dataHora(const QString &coluna) const;
    bool logico(const QString &coluna) const;

    std::optional<qint64> inteiroOuNulo(const QString &coluna) const;
    std::optional<double> realOuNulo(const QString &coluna) const;
    std::optional<QString> textoOuNulo(const QString &coluna) const;
    std::optional<QDate> dataOuNulo(const QString &coluna) const;
    std::optional<QDateTime> dataHoraOuNulo(const QString &coluna) const;
    std::optional<bool> logicoOuNulo(const QString &coluna) const;

private:
    Resultado m_resultado;
    int m_linha;
};

// A read that expected one row (or at most one) and got another count.
// `quantidade()` is how many came back; the message says it in the
// operator's words. Callers that can say what was being read catch it and
// word their own.
class ErroQuantidadeLinhas : public ErroModulo {
public:
    explicit ErroQuantidadeLinhas(int quantidade);
    int quantidade() const { return m_quantidade; }

private:
    int m_quantidade;
};

// The result's only row: none or more than one raises ErroQuantidadeLinhas.
Linha umaLinha(const Resultado &resultado);
// The result's row, or none when it has none; more than one raises
// ErroQuantidadeLinhas (a read that finds two where the data allows one is
// a fault to report, not a choice to make by chance).
std::optional<Linha> umaOuNenhuma(const Resultado &resultado);

} // namespace entrada
