#pragma once

#include "forms/ExportacaoRelatorio.h"
#include "module/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QVector>
#include <memory>

namespace entrada {

class Database;
class RelatorioPaginas;

// What the weighing report of one order is asked for.
struct FiltroRelatorioPesagem {
    QVariant codigoEmpresa;
    QVariant idOrdemProducao;
    QDate data;
    bool quebraQualidade = true;
};

// The report's figures, read from the database, before they are laid out.
// A weighing without a species (origins whose station hides the species)
// or, with the quality breakdown, without a quality forms a group of its
// own: its id is null.
struct QualidadeRelatorio {
    QVariant idQualidade;
    QString descricao;
    QVector<double> pesos; // detailed report: every weight, in weighing order
    double pecas = 0;      // SubTotalPeca / TOTAL_PECAS
    double peso = 0;       // SubTotalPeso / TOTAL_PESO
};
struct ProdutoRelatorio {
    QVariant sequencialProduto;
    QString codigo;
    QString descricao;
    double pecas = 0;
    double peso = 0;
    double taraMedia = 0; // detailed report only
    QVector<QualidadeRelatorio> qualidades;
};
struct EspecieRelatorio {
    QVariant idEspecie;
    QString descricao;
    double pecas = 0;
    double peso = 0;
    QVector<ProdutoRelatorio> produtos;
};
struct DadosRelatorioPesagem {
    bool sintetico = false;
    bool quebraQualidade = true;
    QVariant idOrdemProducao;
    QDate data;
    QString placa;
    QString numeroCertificado;
    QString procedencia;
    QVariant quantidade;
    QVector<EspecieRelatorio> especies;
    double totalPecas = 0;
    double totalPeso = 0;
};

// The statements of "Impressão Pesagens Desossa". It only reads.
class RelatorioPesagemDesossa {
public:
    explicit RelatorioPesagemDesossa(Database &db);

    Query Q_Relatorio;
    Query Q_RelatorioSintetico;
    Query Q_Peso;
    Query Q_SomaProduto;
    Query Q_SomaEspecie;
    Query Q_SomaTotal;
    // The detailed report's rows for export: one per weighing.
    Query Q_Exportacao;

    // Opens the chosen report's query; false when it has no rows.
    bool abrir(const FiltroRelatorioPesagem &filtro, bool sintetico);
    // Reads the figures of the report last opened.
    DadosRelatorioPesagem ler();
    // The rows the export offers: the weighings (detailed) or the summary
    // rows.
    RegistrosExportacao registrosExportacao();
    void fechar();

private:
    FiltroRelatorioPesagem m_filtro;
    bool m_sintetico = false;
};

// Formats as the report prints them, with the module's separators.
QString formatarNumero(double valor, int casas, const QLocale &local = QLocale());
// The detail band's weight list: " " + weight + " -" for each weight.
QString linhaPesos(const QVector<double> &pesos, const QLocale &local = QLocale());

// Lays the report out on A4 portrait pages.
std::unique_ptr<RelatorioPaginas> montarRelatorioPesagem(const DadosRelatorioPesagem &dados, const QImage &logotipo,
                                                         const QDateTime &impressoEm);

} // namespace entrada
