#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace entrada {

class Database;
class Transaction;

// A carcass traceability label as printed at slaughter: "R", the slaughter
// registry (13 digits), the side ("1"/"2", or "A"/"B" on older printers) and
// the part (1 to 3) — 16 characters.
//
// The side is always kept as its digit: a label read as "…A2" and one read
// as "…12" are the same piece, and the weighings store the digit.
QString normalizarBanda(const QString &codigo);

// The shape a reading takes to this path: "R" (not "RP") with a side
// character in the 15th place.
bool pareceEtiquetaRastreabilidade(const QString &codigo);

// Whether a weighing that still stands (reversals delete theirs) already
// carries this label, in any order and whichever way its side was written.
bool etiquetaRastreabilidadePesada(Database &db, const QString &codigoNormalizado);
// The same, inside a recording's transaction, after taking the label: two
// stations recording the same label queue on it, and the second finds the
// first one's weighing. Labels taken in one order never wait on each other.
void travarEtiquetaRastreabilidade(Transaction &t, const QString &codigo);
bool etiquetaRastreabilidadePesada(Transaction &t, const QString &codigo);

// How the raw material in hand was received ("R", "E", "C": carcasses
// received with their traceability), through the stock box's traceability
// origin or its reception item; "X" when nothing says.
QString tipoRecepcaoCaixa(Database &db, qint64 idLoteEntrada);

// The stock box of the quartered piece a label names: the live quartering of
// that registry, part and side, else a quartering without part whose box is
// the label itself. Neither shipped nor cancelled, of the company's stock.
struct CaixaQuarteada {
    QString numeroCaixa;
    qint64 idLoteEntrada = 0;
};
// The statement behind it: :ID_REGISTRO_ABATE, :TIPO_PECA, :BANDA,
// :NUMERO_CAIXA (the code), :CODIGO_EMPRESA; NUMERO_CAIXA and
// ID_LOTE_ENTRADA of at most one row.
extern const char *const kSqlCaixaVivaDaPeca;
std::optional<CaixaQuarteada> Q_RegistroQuarteio(Database &db, qint64 idRegistroAbate, int tipoPeca, int banda,
                                                 const QString &codigo, const QVariant &codigoEmpresa);
// The 13 digits of a label's registry; none when they are not 13 ASCII
// digits (a sign, a blank or any other character names no registry).
std::optional<qint64> registroDaEtiqueta(const QString &codigo);

// The product of automatic quartering for the order's raw material.
struct QuarteioAutomatico {
    QString codigoProduto;
    qint64 sequencialProduto = 0;
    bool ativo = false; // QUARTEIO_AUTOMATICO = 1
};
QuarteioAutomatico Q_VerificaQuarteioAutomatico(Database &db, const QString &codigoProduto);

// The running hanging-rail (tendal) production table of the company, the
// newest first; none when there is none.
std::optional<qint64> ordemTendalAtiva(Database &db, const QVariant &codigoEmpresa);

// The quartered piece a traceability code names on stock control 2: its
// product and stock row (the live quarter of that side and part, else the
// stock row whose number is the code itself when it has no quartering).
struct PecaQuarteio {
    QString codigoProduto;
    qint64 idLoteEntrada = 0;
};
std::optional<PecaQuarteio> Q_BuscaProdutoQuarteio(Database &db, const QString &codigo, const QVariant &codigoEmpresa);

} // namespace entrada
