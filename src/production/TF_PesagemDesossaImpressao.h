#pragma once

#include "forms/TF_Print_Form5.h"
#include "production/RelatorioPesagemDesossa.h"

#include <QImage>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace entrada {

// "Impressão Pesagens Desossa": the weighings of one order, every piece
// weight ("Analítico") or counts and weights only ("Sintético (Resumo)"),
// grouped by species and product and, on request, by carcass quality. It
// only reads.
class TF_PesagemDesossaImpressao : public TF_Print_Form5 {
    Q_OBJECT
public:
    // The order list's current order and date, which cannot change while
    // this modal window is up.
    TF_PesagemDesossaImpressao(const QVariant &codigoEmpresa, const QVariant &idOrdemProducao, const QDate &data,
                               QWidget *parent = nullptr);
    ~TF_PesagemDesossaImpressao() override;

    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *rbAnalitico = nullptr;
    QRadioButton *rbSintetico = nullptr;
    QCheckBox *ckBoxQuebra = nullptr;

    RelatorioPesagemDesossa &relatorio() { return m_relatorio; }
    FiltroRelatorioPesagem filtro() const;
    bool sintetico() const;

    // "&Visualiza" (preview) and "&Imprime" (print).
    void Imprimir(bool visualizar);
    void Exportar();

protected:
    void retraduzir() override;

private:
    // The report's queries are closed after each run whatever happened, so
    // the next one reads them again with the options then chosen.
    struct FecharConsultas {
        RelatorioPesagemDesossa &relatorio;
        ~FecharConsultas() { relatorio.fechar(); }
    };
    // Opens the chosen report and lays it out; says so and aborts quietly
    // when there is nothing to print.
    std::unique_ptr<RelatorioPaginas> montar();
    void carregarLogotipo();

    FiltroRelatorioPesagem m_filtro;
    RelatorioPesagemDesossa m_relatorio;
    bool m_logotipoCarregado = false;
    QImage m_logotipo;
};

} // namespace entrada
