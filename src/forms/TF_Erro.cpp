/*
 * Shows unhandled errors. Translate sends a message containing CTB_ONLINE down an accounting path:
 * the message is recorded on the server, the recorded inconsistencies are shown through the
 * installed viewer or a plain list, and then they are cleared. Any other error gets its operator
 * wording from the server and is shown in this borderless dialog, which keeps the raw text for
 * copying. The dialog reached through F_Erro is the one installed with definirF_Erro, and the
 * viewer is kept in a function-local static.
 */
#include "forms/TF_Erro.h"

#include "module/BancoModulo.h"

#include "forms/Janelas.h"
#include "module/Mensagens.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace entrada {

namespace {

// Null until definirF_Erro installs a dialog; F_Erro hands back whatever was installed.
TF_Erro *g_erro = nullptr;

TF_Erro::VisualizadorInconsistencias &visualizador()
{
    // A function-local static, built on first use and shared by every caller.
    static TF_Erro::VisualizadorInconsistencias v;
    return v;
}

// Until the form library installs its viewer, the recorded inconsistencies
// are listed in a plain message.
void listarInconsistencias()
{
    Query q;
    q.setSql(QStringLiteral("SELECT DATA, ESPECIE, DESCRICAO_ERRO FROM KEVRA_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY DATA, ESPECIE"));
    q.open();
    // With no rows recorded, no message appears.
    if (q.isEmpty())
        return;
    QStringList linhas;
    for (; !q.eof(); q.next())
        linhas.append(q.asString(QStringLiteral("ESPECIE")) + QStringLiteral(" - ")
                      + q.asString(QStringLiteral("DESCRICAO_ERRO")));
    PedidoMensagem p;
    p.dialogo = QStringLiteral("TF_ProcessarContabilizacaoInconsistencia");
    p.titulo = QStringLiteral("Inconsistências Contábeis");
    p.texto = linhas.join(u'\n');
    p.icone = IconeMensagem::Aviso;
    apresentarMensagem(p);
}

QString textoDoErro(const std::exception &erro)
{
    // A module error's own message wins over what(); any other exception's what() is read as
    // UTF-8.
    if (const auto *m = dynamic_cast<const ErroModulo *>(&erro))
        return m->mensagem();
    return QString::fromUtf8(erro.what());
}

} // namespace

TF_Erro *F_Erro() { return g_erro; }
void definirF_Erro(TF_Erro *erro) { g_erro = erro; }

void TF_Erro::definirVisualizadorInconsistencias(VisualizadorInconsistencias v)
{
    visualizador() = std::move(v);
}

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    setStyleSheet(QStringLiteral("TF_Erro { background: white; border: 2px solid navy; }"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("color: navy; background: white;"));
    QFont fonte = Memo1->font();
    fonte.setPointSize(11);
    Memo1->setFont(fonte);
    // The editor's own context menu gives way to PopupMenu1, shown at the click point.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *copiar = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    copiar->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    QAction *fechar = PopupMenu1->addAction(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("Fechar1"));
    fechar->setShortcut(QKeySequence(Qt::Key_Return));
    connect(copiar, &QAction::triggered, this, &TF_Erro::copiarInformacoesTecnicas);
    connect(fechar, &QAction::triggered, this, &QDialog::accept);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->exec(Memo1->mapToGlobal(p)); });

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    // Default button: Enter accepts the dialog.
    SpeedButton1->setDefault(true);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);

    auto *topo = new QHBoxLayout;
    topo->addWidget(Image2);
    topo->addWidget(Memo1, 1);
    auto *base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo, 1);
    layout->addLayout(base);
}

QString TF_Erro::mensagemExibida() const
{
    return Memo1->toPlainText();
}

void TF_Erro::copiarInformacoesTecnicas()
{
    // The clipboard text is a header, the shown text, a blank line, a second header and the raw
    // error.
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(),
                             QString(), QStringLiteral("****** Mensagem Técnica ******"),
                             m_mensagemTecnica};
    QApplication::clipboard()->setText(linhas.join(u'\n'));
}

void TF_Erro::Translate(const std::exception &erro)
{
    const QString mensagem = textoDoErro(erro);
    const auto *banco = dynamic_cast<const ErroBanco *>(&erro);
    // Reset on every call, so it is false for anything but a database error that reports an
    // uncertain save.
    m_gravacaoIncerta = banco && banco->gravacaoIncerta();
    // A message containing CTB_ONLINE anywhere, in that exact case, takes the accounting path and
    // never shows this dialog.
    if (!mensagem.contains(QLatin1String("CTB_ONLINE")))
        traduzirErro(mensagem, banco && banco->conexaoPerdida());
    else
        tratarInconsistenciaContabil(mensagem);
}

void TF_Erro::traduzirErro(const QString &mensagem, bool conexaoPerdida)
{
    // The raw text is kept for copying, whatever wording is finally shown.
    m_mensagemTecnica = mensagem;
    QString texto;
    Database *db = bancoModuloAtual();
    // The branches are taken in order: uncertain save, then lost or absent connection, then the
    // server's own wording.
    if (m_gravacaoIncerta) {
        // The data layer already says what is known: maybe saved, maybe not.
        texto = mensagem;
    } else if (conexaoPerdida || !db || !db->connected()) {
        // Nobody is left to ask for the wording: say plainly what happened.
        texto = QStringLiteral("A conexão com o banco de dados foi perdida. "
                               "Nada foi gravado nesta operação. Feche a janela e entre novamente no sistema.");
    } else {
        try {
            Query q;
            q.setSql(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem"));
            q.bind(QStringLiteral("1"), mensagem);
            q.open();
            texto = q.asString(QStringLiteral("MENSAGEM"));
        } catch (const std::exception &) {
            // The translation itself failed: the raw text is better than nothing.
            texto = mensagem;
        }
        // A blank translation falls back to the raw text as well.
        if (texto.trimmed().isEmpty())
            texto = mensagem;
    }
    Memo1->setPlainText(texto);
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    executarModal(*this);
}

void TF_Erro::tratarInconsistenciaContabil(const QString &mensagem)
{
    Query grava;
    grava.setSql(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia(:mensagem)"));
    grava.bind(QStringLiteral("MENSAGEM"), mensagem);
    // The error is recorded on the server before anything is shown.
    grava.execSql();

    auto zerar = [] {
        Database *db = bancoModuloAtual();
        // Both the package reset and the table delete run in one statement.
        db->exec(QStringLiteral("DO $$BEGIN PERFORM pkg_inconsistencia_contabil.zera_inconsistencia(); "
                                "DELETE FROM KEVRA_FIS.INCONSISTENCIA_CONTABILIZACAO; END$$"));
    };
    try {
        if (visualizador())
            visualizador()();
        else
            listarInconsistencias();
    } catch (...) {
        // The records are cleared whether or not showing them failed, and the error then goes on.
        zerar();
        throw;
    }
    zerar();
}

} // namespace entrada
