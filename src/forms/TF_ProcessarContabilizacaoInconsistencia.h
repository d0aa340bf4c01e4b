#pragma once

#include "forms/TF_Single_Form5.h"
#include "module/BancoModulo.h"
#include "module/db/Query.h"

class QLabel;
class QPrinter;

namespace entrada {

class TDBGrid;

// "Inconsistências Contábeis": what the on-line bookkeeping refused, as the
// error dialog recorded it for this session, with a printed list.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    Query Q_Inconsistencia{AliasBancoModulo};
    TDBGrid *DBGrid1 = nullptr;
    QLabel *lblTotal = nullptr;
    QToolButton *B_Imprime = nullptr;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Reads the list again.
    void abrir();
    // The printed list, as HTML; Relatorio prints it.
    QString conteudoRelatorio() const;
    void Relatorio(QPrinter &impressora) const;
    void B_ImprimeClick();

protected:
    void retraduzir() override;

private:
    void mostrarTotal();
};

// Shows the inconsistencies recorded for this session, when there are any
// (what the error dialog runs on "CTB_ONLINE" errors).
void mostrarInconsistenciasContabeis();

} // namespace entrada
