#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace entrada {

class Query;
class RelatorioPaginas;

// A field of the rows to export and the title its column gets.
struct CampoExportacao {
    QString campo;
    QString titulo;
    // Decimals of a number written as text (CSV); -1 for as few as it needs.
    int decimais = -1;
};

// The rows a report offers for export: an open query and the fields to
// write, in order, with their display names (none given: every field, its
// name as the title).
struct RegistrosExportacao {
    const Query *query = nullptr;
    QVector<CampoExportacao> campos;

    QVector<CampoExportacao> colunas() const;
};

// The writers themselves, without questions or messages: they write under a
// temporary name beside the file and put it in place only when it is whole,
// so a failure or a cancel leaves the old file (or none) behind. Each takes
// the progress title the operator sees and returns false when cancelled;
// failures raise ErroModulo with the reason.
struct OpcoesPlanilha {
    // Each column as wide as its longest text, plus 3 (title) or 5 (values).
    bool ajustarLarguras = false;
    // Only the first so many columns; 0 for all.
    int numeroColunas = 0;
};
bool gravarPlanilha(const RegistrosExportacao &registros, const QString &caminho, const OpcoesPlanilha &opcoes = {});
// `mapa`: the fields (in the map's order) that the rows have.
bool gravarCsv(const RegistrosExportacao &registros, const QVector<CampoExportacao> &mapa, const QString &caminho);
bool gravarPdf(const RelatorioPaginas &relatorio, const QString &caminho);

// A text as one CSV cell: in double quotes, its quotes doubled, whenever it
// holds a ';', a quote or a line break. A text a spreadsheet would take for
// a formula (starting with '=', '+', '-', '@', a tab or a carriage return)
// gets a leading apostrophe and the quotes, so it opens as the text it is.
// Numbers and dates are written as they are, never through here: ',' as the
// decimal mark (what a spreadsheet in Portuguese reads as a number), dates
// dd/mm/yyyy, ';' between fields.
QString celulaCsv(const QString &texto);

// The exports the report windows offer, with their questions and messages.
// False when nothing was written (the operator said no, cancelled, or it
// failed and was reported).
bool exportar_excel(const RegistrosExportacao &registros, const QString &caminho, int numeroColunas);
bool exportar_excel2(const RegistrosExportacao &registros, const QString &caminho);
bool exportar_excel_filtro_fields(const RegistrosExportacao &registros, const QString &pFields, const QString &caminho);
bool exportar_csv_filtro_fields(const RegistrosExportacao &registros, const QString &caminho,
                                const QString &pJsonArrayStr);
bool exportar_pdf(const RelatorioPaginas &ppRelatorio, const QString &caminho);

// Opens a finished file in the office suite the desktop has for it; false
// when none could. Tests replace the opener.
using AbridorArquivos = std::function<bool(const QString &caminho)>;
AbridorArquivos definirAbridorArquivos(AbridorArquivos abridor);
bool abrirNoOffice(const QString &caminho);

} // namespace entrada
