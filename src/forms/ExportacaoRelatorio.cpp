/*
 * Writes a report's rows to an XLSX workbook through libxlsxwriter or to a semicolon-separated
 * UTF-8 CSV, and writes a paged report to PDF. It then wraps those writers in the exports the
 * operator uses, which ask before overwriting, report success or failure through the message seam
 * and can open the result. The writers raise ErroModulo on failure and return false when the
 * progress window is cancelled; the exportar_ functions catch any std::exception, show it and
 * return false. Workbooks are built under a hidden temporary name beside the target and renamed
 * into place, while CSV and PDF go through QSaveFile, which replaces the target only on commit.
 */
#include "forms/ExportacaoRelatorio.h"

#include "forms/ProgressoOperacao.h"
#include "forms/RelatorioPaginas.h"
#include "module/Mensagens.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPdfWriter>
#include <QSaveFile>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace entrada {

namespace {

// Shown by exportar_excel and exportar_pdf once their file is in place.
const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");

// What kind of cell a value makes.
enum class Tipo { Vazio, Inteiro, Real, Data, DataHora, Texto };

// Classifies by the variant's stored type, so a number held as a string stays Texto. Nullness is
// checked before the type, so a null integer gives an empty cell rather than 0.
Tipo tipoDe(const QVariant &v)
{
    if (v.isNull())
        return Tipo::Vazio;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Tipo::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return Tipo::Real;
    case QMetaType::QDate:
        return Tipo::Data;
    case QMetaType::QDateTime:
        return Tipo::DataHora;
    // Every other type, bool and QString included, is written through toString.
    default:
        return Tipo::Texto;
    }
}

// A value as the text of a CSV cell or a column width.
QString textoExportado(const QVariant &v, int decimais)
{
    switch (tipoDe(v)) {
    case Tipo::Vazio:
        return {};
    case Tipo::Inteiro:
        return QString::number(v.toLongLong());
    case Tipo::Real: {
        // Formatted in the C locale and the point then swapped for a comma. 12.5 with decimais 2
        // gives "12.50" and then "12,50"; with decimais -1 the shortest digits that read back the
        // same value are used, so 12.5 gives "12,5".
        QString t = QLocale::c().toString(v.toDouble(), 'f',
                                          decimais >= 0 ? decimais : int(QLocale::FloatingPointShortest));
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case Tipo::Data:
        // Dates use this fixed pattern whatever the system locale is.
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::DataHora:
        // "hh" is the 24-hour clock, so 15:05:09 stays 15:05:09.
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Tipo::Texto:
        return v.toString();
    }
    // Not reached with the six cases above; it keeps every path returning a value.
    return {};
}

// Where a writer puts the file it is building: beside the final one, so
// putting it in place is a rename on the same file system.
QString caminhoTemporario(const QString &caminho)
{
    const QFileInfo i(caminho);
    // "/dados/rel.xlsx" gives "/dados/.rel.xlsx.parcial": same folder, and the leading dot hides
    // it on Unix-like systems.
    return i.absolutePath() + QStringLiteral("/.") + i.fileName() + QStringLiteral(".parcial");
}

void porNoLugar(const QString &temporario, const QString &caminho)
{
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(caminho).constData()) != 0) {
        // errno is read at once, before QFile::remove can change it. The partial file is then
        // deleted so a failed rename leaves no temporary behind.
        const QString motivo = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporario);
        throw ErroModulo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo));
    }
}

// A write that failed: the file is dropped and the reason kept as the
// system gave it at that moment (closing the file later would only say
// "Unknown error"); a full disk said in words the operator acts on.
[[noreturn]] void falhaGravacao(QSaveFile &arquivo, const QString &caminho, int codigo)
{
    // The text is taken before cancelWriting, which discards QSaveFile's temporary file and leaves
    // the target untouched.
    const QString motivo = arquivo.errorString();
    arquivo.cancelWriting();
    // codigo is the errno the caller passed for the failed write or flush. EDQUOT (quota exceeded)
    // is reported as a full disk too.
    if (codigo == ENOSPC || codigo == EDQUOT)
        throw ErroModulo(QStringLiteral("Não há espaço no disco para gravar o arquivo %1.").arg(caminho));
    throw ErroModulo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo));
}

void mostrarErroArquivo(const QString &primeiraLinha, const std::exception &e)
{
    PedidoMensagem m;
    m.dialogo = QStringLiteral("ShowMessage");
    const auto *erro = dynamic_cast<const ErroModulo *>(&e);
    // One ShowMessage request: the caller's first line, a "\r" break, then the reason. An
    // ErroModulo gives its own mensagem(); any other exception gives its what(), read as UTF-8.
    m.texto = primeiraLinha + QStringLiteral("\r") + (erro ? erro->mensagem() : QString::fromUtf8(e.what()));
    apresentarMensagem(m);
}

void mostrarSimples(const QString &texto)
{
    // A ShowMessage request carrying only the text, used for the success notice.
    PedidoMensagem m;
    m.dialogo = QStringLiteral("ShowMessage");
    m.texto = texto;
    apresentarMensagem(m);
}

// "Yes" to overwrite, or no file there.
bool podeSobrescrever(const QString &caminho)
{
    // With no file at the path there is nothing to lose, so no question is asked.
    if (!QFileInfo::exists(caminho))
        return true;
    PedidoMensagem m;
    m.dialogo = QStringLiteral("MessageDlg");
    m.titulo = QStringLiteral("Aviso");
    m.texto = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    m.icone = IconeMensagem::Aviso;
    m.botoes = {QStringLiteral("Sim"), QStringLiteral("Não")};
    // Only an answer of 0, the first button "Sim", allows the overwrite.
    return apresentarMensagem(m) == 0;
}

void exigirAberta(const RegistrosExportacao &registros)
{
    // Guards every writer against a missing or closed query before anything reads its rows or
    // field names.
    if (!registros.query || !registros.query->isOpen())
        throw ErroModulo(QStringLiteral("Não há registros para exportar."));
}

// Wraps one libxlsxwriter workbook with a single sheet and four cell formats. The constructor
// creates them, titulo and celula write cells, and fechar must be called to finish the file and
// see its errors, because the destructor's close ignores them.
class Planilha {
public:
    explicit Planilha(const QString &caminho)
    {
        lxw_workbook_options opcoes{};
        // Rows go to the file as they are written, so a large export holds
        // one row in memory, not the sheet.
        opcoes.constant_memory = LXW_TRUE;
        m_livro = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
        // When creation fails nothing else is built and m_livro stays null, so the destructor does
        // nothing.
        if (!m_livro)
            throw ErroModulo(QStringLiteral("Não foi possível criar a planilha %1.").arg(caminho));
        m_folha = workbook_add_worksheet(m_livro, "Relatório");
        m_titulo = workbook_add_format(m_livro);
        format_set_bold(m_titulo);
        m_data = workbook_add_format(m_livro);
        format_set_num_format(m_data, "dd/mm/yyyy");
        m_dataHora = workbook_add_format(m_livro);
        format_set_num_format(m_dataHora, "dd/mm/yyyy hh:mm:ss");
        m_inteiro = workbook_add_format(m_livro);
        format_set_num_format(m_inteiro, "0");
    }
    // Closes a workbook that fechar did not take, as when an exception leaves the export. The
    // result is ignored, and gravarPlanilha's catch then removes the partial file.
    ~Planilha()
    {
        if (m_livro)
            workbook_close(m_livro);
    }

    void largura(int coluna, double caracteres)
    {
        // Width in character units; with a null format only the width changes.
        worksheet_set_column(m_folha, lxw_col_t(coluna), lxw_col_t(coluna), caracteres, nullptr);
    }

    void titulo(int coluna, const QString &texto)
    {
        // Titles go to row 0 in bold, so data rows start at row 1.
        checar(worksheet_write_string(m_folha, 0, lxw_col_t(coluna), texto.toUtf8().constData(), m_titulo));
    }

    void celula(lxw_row_t linha, int coluna, const QVariant &v)
    {
        const auto c = lxw_col_t(coluna);
        switch (tipoDe(v)) {
        case Tipo::Vazio:
            // An empty value writes nothing and leaves a blank cell.
            return;
        case Tipo::Inteiro:
            // Integers go in as doubles with the "0" format, so they display without decimals.
            checar(worksheet_write_number(m_folha, linha, c, double(v.toLongLong()), m_inteiro));
            return;
        case Tipo::Real:
            checar(worksheet_write_number(m_folha, linha, c, v.toDouble(), nullptr));
            return;
        case Tipo::Data:
        case Tipo::DataHora: {
            // A QDate becomes midnight of that day. Milliseconds are folded into fractional
            // seconds, so 10:15:30.250 gives second 30.25.
            const QDateTime dh = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            lxw_datetime d{dh.date().year(), dh.date().month(), dh.date().day(), dh.time().hour(),
                           dh.time().minute(), dh.time().second() + dh.time().msec() / 1000.0};
            // The date-only format for a QDate, the date-and-time format otherwise.
            checar(worksheet_write_datetime(m_folha, linha, c, &d,
                                            tipoDe(v) == Tipo::Data ? m_data : m_dataHora));
            return;
        }
        case Tipo::Texto:
            checar(worksheet_write_string(m_folha, linha, c, v.toString().toUtf8().constData(), nullptr));
            return;
        }
    }

    // std::exchange empties m_livro before closing, so the destructor will not close it a second
    // time even when checar throws.
    void fechar() { checar(workbook_close(std::exchange(m_livro, nullptr))); }

private:
    static void checar(lxw_error e)
    {
        // Any result other than LXW_NO_ERROR raises. errno left by the failed system call chooses
        // between the disk-full message and the library's own error text.
        if (e == LXW_NO_ERROR)
            return;
        // The library's own texts name a step ("zip file operation"); a
        // full disk is what the operator can act on.
        if (errno == ENOSPC || errno == EDQUOT)
            throw ErroModulo(QStringLiteral("Não há espaço no disco para gravar a planilha."));
        throw ErroModulo(QStringLiteral("Falha ao gravar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(e))));
    }

    // Only m_livro is closed; libxlsxwriter frees the sheet and formats together with the
    // workbook.
    lxw_workbook *m_livro = nullptr;
    lxw_worksheet *m_folha = nullptr;
    lxw_format *m_titulo = nullptr;
    lxw_format *m_data = nullptr;
    lxw_format *m_dataHora = nullptr;
    lxw_format *m_inteiro = nullptr;
};

AbridorArquivos &abridor()
{
    // A function-local static, built on first use and empty until definirAbridorArquivos sets it.
    static AbridorArquivos a;
    return a;
}

} // namespace

QVector<CampoExportacao> RegistrosExportacao::colunas() const
{
    // Explicit fields always win. With none and a query, every field of the query is listed in its
    // own order, titled by its own name; with neither, the list is empty.
    if (!campos.isEmpty() || !query)
        return campos;
    QVector<CampoExportacao> todos;
    for (const QString &nome : query->fieldNames())
        todos.append({nome, nome});
    return todos;
}

// "a;b" gives "\"a;b\"", diz "oi" gives "\"diz \"\"oi\"\"\"", "=1+1" gives "\"'=1+1\"", and "abc"
// is returned unchanged.
QString celulaCsv(const QString &texto)
{
    static const QString kFormula = QStringLiteral("=+-@\t\r");
    // Only the first character counts, so "a=b" is not treated as a formula.
    const bool formula = !texto.isEmpty() && kFormula.contains(texto.front());
    if (!formula && !texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"'))
        && !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    QString t = texto;
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    // The apostrophe goes inside the quotes, before the text with its doubled quotes.
    return QLatin1Char('"') + (formula ? QStringLiteral("'") : QString()) + t + QLatin1Char('"');
}

bool gravarPlanilha(const RegistrosExportacao &registros, const QString &caminho, const OpcoesPlanilha &opcoes)
{
    exigirAberta(registros);
    const Query &q = *registros.query;
    QVector<CampoExportacao> colunas = registros.colunas();
    // The list is trimmed only when numeroColunas is positive and smaller than the column count;
    // 0, negatives or larger values keep every column.
    if (opcoes.numeroColunas > 0 && opcoes.numeroColunas < colunas.size())
        colunas.resize(opcoes.numeroColunas);
    QVector<int> indices;
    // indices holds -1 for a named field the query lacks. That column still gets its title but no
    // cells.
    for (const CampoExportacao &c : colunas)
        indices.append(q.fieldIndex(c.campo));

    const QString temporario = caminhoTemporario(caminho);
    ProgressoOperacao progresso(QStringLiteral("Exportando planilha..."), q.rowCount());
    try {
        // Planilha lives inside the try, so on an exception it is destroyed, closing the workbook,
        // before the catch removes the temporary file.
        Planilha planilha(temporario);
        if (opcoes.ajustarLarguras) {
            for (int c = 0; c < colunas.size(); ++c) {
                // A title "Nome" (4 characters) starts the width at 7; a longest value of 10
                // characters raises it to 15. Every row is read once per column before anything is
                // written.
                double w = colunas[c].titulo.size() + 3;
                // For a field the query lacks the row scan is skipped, so the width comes from the
                // title alone.
                for (int r = 0; r < q.rowCount() && indices[c] >= 0; ++r)
                    w = std::max<double>(w, textoExportado(q.valueAt(r, colunas[c].campo), colunas[c].decimais).size() + 5);
                planilha.largura(c, w);
            }
        }
        for (int c = 0; c < colunas.size(); ++c)
            planilha.titulo(c, colunas[c].titulo);
        // Data row r goes to sheet row r + 1, below the titles.
        for (int r = 0; r < q.rowCount(); ++r) {
            // On cancel the workbook is closed before its file is deleted, and false is returned
            // with the target untouched.
            if (!progresso.avancar(r)) {
                planilha.fechar();
                QFile::remove(temporario);
                return false;
            }
            for (int c = 0; c < colunas.size(); ++c) {
                if (indices[c] >= 0)
                    planilha.celula(lxw_row_t(r + 1), c, q.valueAt(r, colunas[c].campo));
            }
        }
        planilha.fechar();
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    // Shows the last step as done; the answer is ignored because the file is already complete.
    progresso.avancar(q.rowCount());
    // Only here does the target change, when the finished temporary is renamed over it.
    porNoLugar(temporario, caminho);
    return true;
}

bool gravarCsv(const RegistrosExportacao &registros, const QVector<CampoExportacao> &mapa, const QString &caminho)
{
    exigirAberta(registros);
    const Query &q = *registros.query;
    QVector<CampoExportacao> colunas;
    // Map entries naming fields the query lacks are dropped, so the header and the rows keep the
    // same columns.
    for (const CampoExportacao &c : mapa) {
        if (q.hasField(c.campo))
            colunas.append(c);
    }

    // QSaveFile writes to its own temporary file and replaces the target only on commit.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroModulo(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    ProgressoOperacao progresso(QStringLiteral("Exportando CSV..."), q.rowCount());
    // The byte-order mark tells the spreadsheet the text is UTF-8.
    QByteArray bloco("\xEF\xBB\xBF");
    // Each block goes to the disk now (flushed), so a failure is seen here
    // with its reason rather than when the file is put in place.
    const auto gravar = [&] {
        // A short write or a failed flush ends the export through falhaGravacao, which throws.
        // errno is read as the argument is evaluated, right after the failing call.
        if (arquivo.write(bloco) != bloco.size() || !arquivo.flush())
            falhaGravacao(arquivo, caminho, errno);
        bloco.clear();
    };
    const auto linha = [&](const QString &texto) {
        bloco += texto.toUtf8();
        bloco += "\r\n";
        // A block is written once it passes 65536 bytes, so memory holds about one block rather
        // than the whole file.
        if (bloco.size() > (1 << 16))
            gravar();
    };
    QString cabecalho;
    for (const CampoExportacao &c : colunas)
        cabecalho += celulaCsv(c.titulo) + QLatin1Char(';');
    linha(cabecalho);
    for (int r = 0; r < q.rowCount(); ++r) {
        if (!progresso.avancar(r)) {
            // Discards QSaveFile's temporary file and leaves the target as it was.
            arquivo.cancelWriting();
            return false;
        }
        QString texto;
        for (const CampoExportacao &c : colunas) {
            const QVariant v = q.valueAt(r, c.campo);
            const QString t = textoExportado(v, c.decimais);
            // Numbers and dates stay as they are (a negative number is no
            // formula); only texts are quoted and defused.
            texto += (tipoDe(v) == Tipo::Texto ? celulaCsv(t) : t) + QLatin1Char(';');
        }
        linha(texto);
    }
    // Writes whatever the last block still holds, possibly nothing.
    gravar();
    progresso.avancar(q.rowCount());
    // commit replaces the target with the finished file; a failure is reported with QSaveFile's
    // error text.
    if (!arquivo.commit())
        throw ErroModulo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return true;
}

bool gravarPdf(const RelatorioPaginas &relatorio, const QString &caminho)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroModulo(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    ProgressoOperacao progresso(QStringLiteral("Exportando PDF..."), relatorio.paginas());
    bool concluido = false;
    {
        QPdfWriter pdf(&arquivo);
        pdf.setCreator(QStringLiteral("Entrada Produção"));
        pdf.setResolution(600);
        // The callback passes the pages done to the progress window and hands back its answer. A
        // false result from imprimir is handled as a cancel.
        concluido = relatorio.imprimir(pdf, [&](int feitas, int) { return progresso.avancar(feitas); });
    }
    if (!concluido) {
        arquivo.cancelWriting();
        return false;
    }
    if (!arquivo.commit())
        throw ErroModulo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return true;
}

bool exportar_excel(const RegistrosExportacao &registros, const QString &caminho, int numeroColunas)
{
    // Asks before touching anything; a "no" returns false without any message.
    if (!podeSobrescrever(caminho))
        return false;
    try {
        // Column widths are fitted to the texts, and only the first numeroColunas columns are
        // written.
        if (!gravarPlanilha(registros, caminho, {true, numeroColunas}))
            return false;
    } catch (const std::exception &e) {
        mostrarErroArquivo(QStringLiteral("Erro ao Gerar Arquivo!"), e);
        return false;
    }
    mostrarSimples(kSucesso);
    return true;
}

namespace {

// Shared by exportar_excel2 and the field-filtered export. It asks no overwrite question, uses the
// default options (all columns, no width fitting) and offers to open the result.
bool exportarPlanilhaEAbrir(const RegistrosExportacao &registros, const QString &caminho)
{
    try {
        if (!gravarPlanilha(registros, caminho))
            return false;
    } catch (const std::exception &e) {
        mostrarErroArquivo(
            QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."),
            e);
        return false;
    }
    PedidoMensagem m;
    m.dialogo = QStringLiteral("MessageDlg");
    m.titulo = QStringLiteral(".:: Processo Concluído ::.");
    m.texto = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
    m.icone = IconeMensagem::Pergunta;
    m.botoes = {QStringLiteral("Sim"), QStringLiteral("Não")};
    // Answer 0, "Sim", opens the file. The export counts as done whatever the answer or the
    // opener's result.
    if (apresentarMensagem(m) == 0)
        abrirNoOffice(caminho);
    return true;
}

} // namespace

bool exportar_excel2(const RegistrosExportacao &registros, const QString &caminho)
{
    return exportarPlanilhaEAbrir(registros, caminho);
}

bool exportar_excel_filtro_fields(const RegistrosExportacao &registros, const QString &pFields, const QString &caminho)
{
    // The list is upper-cased and wrapped in commas so each name matches whole and without regard
    // to case. "Nome,Valor" becomes ",NOME,VALOR,", which matches the field "valor" but not "val".
    // Spaces are kept, so in "NOME, VALOR" only NOME matches.
    const QString lista = QLatin1Char(',') + pFields.toUpper() + QLatin1Char(',');
    RegistrosExportacao filtrados{registros.query, {}};
    // Kept columns follow the order of registros.colunas(), not the order of the list, and keep
    // their titles and decimals.
    for (const CampoExportacao &c : registros.colunas()) {
        if (lista.contains(QLatin1Char(',') + c.campo.toUpper() + QLatin1Char(',')))
            filtrados.campos.append(c);
    }
    return exportarPlanilhaEAbrir(filtrados, caminho);
}

bool exportar_csv_filtro_fields(const RegistrosExportacao &registros, const QString &caminho,
                                const QString &pJsonArrayStr)
{
    try {
        QJsonParseError erro{};
        const QJsonDocument json = QJsonDocument::fromJson(pJsonArrayStr.toUtf8(), &erro);
        // A parse error leaves the document null, so it fails this check and erro gives the
        // reason.
        if (!json.isArray())
            throw ErroModulo(QStringLiteral("Mapa de campos inválido: %1").arg(erro.errorString()));
        QVector<CampoExportacao> mapa;
        for (const QJsonValue &v : json.array()) {
            // An entry that is not an object reads as an empty object, so its campo and descricao
            // are empty strings.
            const QJsonObject o = v.toObject();
            const QString campo = o.value(QStringLiteral("campo")).toString();
            // The field's own decimals, when the rows name it.
            int decimais = -1;
            // Only registros.campos is searched. With several matches the last one's decimals win;
            // with none, -1 gives the shortest form.
            for (const CampoExportacao &c : registros.campos) {
                if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
                    decimais = c.decimais;
            }
            mapa.append({campo, o.value(QStringLiteral("descricao")).toString(), decimais});
        }
        // Called inside the try, so a writer failure is reported the same way as a bad map.
        return gravarCsv(registros, mapa, caminho);
    } catch (const std::exception &e) {
        mostrarErroArquivo(QStringLiteral("Erro ao Gerar Arquivo!"), e);
        return false;
    }
}

bool exportar_pdf(const RelatorioPaginas &ppRelatorio, const QString &caminho)
{
    // Same flow as exportar_excel: ask, write, then report success or the error.
    if (!podeSobrescrever(caminho))
        return false;
    try {
        if (!gravarPdf(ppRelatorio, caminho))
            return false;
    } catch (const std::exception &e) {
        mostrarErroArquivo(QStringLiteral("Erro ao Gerar Arquivo!"), e);
        return false;
    }
    mostrarSimples(kSucesso);
    return true;
}

AbridorArquivos definirAbridorArquivos(AbridorArquivos novo)
{
    // Returns the opener it replaces, so a test can put it back afterwards.
    AbridorArquivos anterior = abridor();
    abridor() = std::move(novo);
    return anterior;
}

bool abrirNoOffice(const QString &caminho)
{
    // A replaced opener decides alone. Otherwise the desktop's handler for the file type is asked
    // through a local-file URL.
    const bool aberto = abridor() ? abridor()(caminho) : QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    // A failure is shown as a warning with a single OK button, and false is returned.
    if (!aberto) {
        PedidoMensagem m;
        m.dialogo = QStringLiteral("MessageDlg");
        m.titulo = QStringLiteral(".:: Advertência ::.");
        m.texto = QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                 "Verifique se algum destes softwares estão instalado!");
        m.icone = IconeMensagem::Aviso;
        m.botoes = {QStringLiteral("OK")};
        apresentarMensagem(m);
    }
    return aberto;
}

} // namespace entrada
