/*
 * Lists the files of the ticked packages, using the query the package window owns. On "&Enviar",
 * it sends each ticked file's stored content to the port in sPorta, which the caller sets before
 * showing the window. Each file is taken in turn as the query's current row: enviarArquivo reads
 * the content, sends it, marks the row and records the send. A failure is logged in the memo and
 * marked on its row without stopping the other files. Sent files are unticked and failed ones stay
 * ticked, so the next "&Enviar" retries only what failed.
 */
#include "labels/TF_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "forms/BarraFerramentas.h"
#include "forms/TDBGrid.h"
#include "labels/ColunaSelecao.h"
#include "labels/MensagensImpressao.h"
#include "labels/PortasImpressora.h"
#include "labels/SaidaImpressora.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "module/db/Query.h"
#include "module/db/Transaction.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QToolButton>

namespace entrada {

namespace {

const QString kSelecionado = QStringLiteral("SELECIONADO");

// The file sent and who sent it where, in the same statement as the time
// and user the server knows.
const char *const kSqlRegistro = R"(INSERT INTO KEVRA_PCP.ARQUIVOS_GRF_IMPRESSAO
  (ID_ARQUIVOS_GRF_IMPRESSAO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, DATA_IMPRESSAO,
   USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO)
VALUES (NEXTVAL('KEVRA_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO'), :ID_ARQUIVOS_GRF, :DESCRICAO_PACOTE, :NOME_ARQUIVO,
        LOCALTIMESTAMP(0), UPPER(TRIM(SESSION_USER)), :ESTACAO_TRABALHO, :PORTA_IMPRESSAO))";

QString textoDoErro(const std::exception &e)
{
    // Uses ErroModulo's own message when the exception is one; otherwise uses what(), read as
    // UTF-8.
    if (const auto *m = dynamic_cast<const ErroModulo *>(&e))
        return m->mensagem();
    return QString::fromUtf8(e.what());
}

} // namespace

QPointer<TF_ImpressaoEtiquetaInternaGRF_Enviar> &F_ImpressaoEtiquetaInternaGRF_Enviar()
{
    static QPointer<TF_ImpressaoEtiquetaInternaGRF_Enviar> f;
    return f;
}

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(Query &arquivos, QWidget *parent)
    : TF_Single_Form5(parent)
    , m_arquivos(arquivos)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    btnConfirmar = criarBotaoFerramenta(ToolBar1, QStringLiteral("btnConfirmar"));
    ToolBar1->layout()->removeWidget(B_Sair);
    ToolBar1->layout()->addWidget(B_Sair);

    grdArquivos = new TDBGrid(Panel_Client);
    grdArquivos->setObjectName(QStringLiteral("grdArquivos"));
    grdArquivos->setQuery(&m_arquivos);
    // Column 0 is SELECIONADO and column 4, stretched below, is STATUS, in the order legendas
    // sets.
    grdArquivos->setItemDelegateForColumn(0, new ColunaSelecao(grdArquivos, kSelecionado));
    Memo1 = new QPlainTextEdit(Panel_Client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(grdArquivos, 3);
    layout->addWidget(Memo1, 2);
    resize(720, 480);

    connect(btnConfirmar, &QToolButton::clicked, this,
            [this] { executarProtegido([this] { btnConfirmarClick(); }); });
    legendas();
    grdArquivos->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    F_ImpressaoEtiquetaInternaGRF_Enviar() = this;
}

TF_ImpressaoEtiquetaInternaGRF_Enviar::~TF_ImpressaoEtiquetaInternaGRF_Enviar()
{
    if (F_ImpressaoEtiquetaInternaGRF_Enviar() == this)
        F_ImpressaoEtiquetaInternaGRF_Enviar() = nullptr;
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::legendas()
{
    setWindowTitle(tr("Selecionar Arquivos"));
    legendarBotao(btnConfirmar, tr("&Enviar"), tr("Envia .GRF para a Impressora"));
    grdArquivos->setColunas({{kSelecionado, QString()},
                             {QStringLiteral("NOME_ARQUIVO"), tr("Arquivo GRF")},
                             {QStringLiteral("ID_ARQUIVOS_GRF"), tr("ID")},
                             {QStringLiteral("DESCRICAO_PACOTE"), tr("Pacote")},
                             {QStringLiteral("STATUS"), tr("Status")}});
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::retraduzir()
{
    TF_Single_Form5::retraduzir();
    if (btnConfirmar)
        legendas();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::log(const QString &linha)
{
    Memo1->appendPlainText(linha);
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::marcar(const QString &status, bool enviado)
{
    // Works on the current row. A sent file is unticked so the next "&Enviar" skips it; a failed
    // one keeps its tick.
    m_arquivos.edit();
    m_arquivos.setValue(QStringLiteral("STATUS"), status);
    if (enviado)
        m_arquivos.setValue(kSelecionado, 0);
    m_arquivos.post();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    Memo1->clear();
    // A tick still being edited is posted first so the checks below read it.
    if (m_arquivos.state() == Query::State::Edit)
        m_arquivos.post();
    bool algum = false;
    // Stops at the first ticked row; without one, nothing is sent.
    for (int i = 0; i < m_arquivos.rowCount() && !algum; ++i)
        algum = m_arquivos.valueAt(i, kSelecionado).toDouble() != 0;
    if (!algum) {
        avisar(QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
        return;
    }

    const QString estacao = ObtemNomeEstacao();
    int falhas = 0;
    for (int i = 0; i < m_arquivos.rowCount(); ++i) {
        if (m_arquivos.valueAt(i, kSelecionado).toDouble() == 0)
            continue;
        // enviarArquivo, marcar and registrarEnvio all act on the current row, so the cursor moves
        // to row i first.
        m_arquivos.moveTo(i);
        const QString nome = m_arquivos.asString(QStringLiteral("NOME_ARQUIVO"));
        try {
            enviarArquivo(estacao);
        } catch (const FalhaImpressora &falha) {
            // The port could not be opened: the file was not sent at all.
            log(QStringLiteral("FALHA: Acesso Negado. Arquivo ") + nome);
            log(QStringLiteral("   ") + falha.mensagem());
            marcar(QStringLiteral("Falhou"), false);
            ++falhas;
        } catch (const std::exception &e) {
            log(QStringLiteral("FALHA: ") + textoDoErro(e) + QStringLiteral(". Arquivo ") + nome);
            marcar(QStringLiteral("Falhou"), false);
            ++falhas;
        }
    }
    // The cursor is left on the first row once every ticked file has been tried.
    m_arquivos.first();
    if (falhas > 0)
        avisar(QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        informarImpressao(QStringLiteral("Procedimento de Envio concluído!"));
}

// Sends the current file. A port that cannot be opened raises
// FalhaImpressora; any other failure (the label cut, the printer not
// confirming, the record) raises something else.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::enviarArquivo(const QString &estacao)
{
    // GENERIC is refused before any content is read.
    if (sPorta == u"GENERIC") {
        mostrarErroImpressao(QStringLiteral("Porta inválida! (") + sPorta + u')');
        throw AbortoSilencioso();
    }
    // Reads ARQUIVO from the ARQUIVOS_GRF row with the current ID_ARQUIVOS_GRF; a null content
    // fails this file only.
    const QVariant conteudo = BuscaCampo(QStringLiteral("KEVRA_PCP.ARQUIVOS_GRF"), QStringLiteral("ARQUIVO"),
                                         QStringLiteral("ID_ARQUIVOS_GRF"), QString(),
                                         m_arquivos.value(QStringLiteral("ID_ARQUIVOS_GRF")));
    if (conteudo.isNull())
        throw ErroModulo(QStringLiteral("Arquivo GRF sem conteúdo"));
    try {
        enviarArquivoGrf(conteudo.toString(), sPorta);
    } catch (const FalhaImpressora &falha) {
        // Abrir stays FalhaImpressora for the caller's access-denied message; Enviar, Fechar and
        // Outra become ErroModulo carrying the same message.
        if (falha.etapa() == FalhaImpressora::Etapa::Abrir)
            throw;
        throw ErroModulo(falha.mensagem());
    }
    // The row is marked sent before the record is written; if the record then fails, the caller's
    // catch rewrites the status to Falhou and the tick stays cleared.
    const QString nome = m_arquivos.asString(QStringLiteral("NOME_ARQUIVO"));
    log(QStringLiteral("SUCESSO: Arquivo ") + nome + QStringLiteral(" OK!"));
    marcar(QStringLiteral("Enviado com sucesso!"), true);
    registrarEnvio(estacao);
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::registrarEnvio(const QString &estacao)
{
    // Each record has its own query and transaction, committed only after the INSERT runs. The id
    // comes from the sequence, and the time and user come from the server.
    Query q;
    Transaction t(q.database());
    q.setSql(QString::fromUtf8(kSqlRegistro));
    q.bind(QStringLiteral("ID_ARQUIVOS_GRF"), m_arquivos.value(QStringLiteral("ID_ARQUIVOS_GRF")));
    q.bind(QStringLiteral("DESCRICAO_PACOTE"), m_arquivos.value(QStringLiteral("DESCRICAO_PACOTE")));
    q.bind(QStringLiteral("NOME_ARQUIVO"), m_arquivos.value(QStringLiteral("NOME_ARQUIVO")));
    q.bind(QStringLiteral("ESTACAO_TRABALHO"), estacao);
    q.bind(QStringLiteral("PORTA_IMPRESSAO"), sPorta);
    q.execSql();
    t.commit();
}

} // namespace entrada
