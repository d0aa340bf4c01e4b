#include "production/estacao/ResumoLeituraEtiqueta.h"

#include "forms/CaixaTexto.h"
#include "forms/RotinasMensagem.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/Teclado.h"
#include "module/Excecoes.h"
#include "production/estacao/ModeloEstacao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace entrada {

namespace {

void definirFonte(QWidget *w, int pontos, bool negrito = true)
{
    QFont fonte = w->font();
    fonte.setPointSize(pontos);
    fonte.setBold(negrito);
    w->setFont(fonte);
}

// Paint what changed now, without taking the operator's keys or the readers'
// packets here: those would re-enter the station while it is still handling
// the read that brought us here.
void processarPendentes()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

// A wedge reader types into the focused field: the station is reading by
// reader and its labels are typed into this dialog.
bool leitorDigitaNaTela(const TF_PesagemDesossaLeituraEtiqueta::EstadoEstacao &e)
{
    return (e.formaEntrada == feLeitor || e.formaEntrada == feLeitorEBalanca) && e.tipoLeitor == QLatin1String("L");
}

} // namespace

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(ColecaoEtiquetas &colecao, QWidget *parent)
    : TFilter5(parent)
    , m_colecao(colecao)
{
    setObjectName(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    // A caption but no title-bar buttons: the dialog is left by OK or Cancela.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);

    // Operators wear gloves and read the counters from the scale: everything big.
    Panel_Etiqueta = new QFrame(Panel_Client);
    Panel_Etiqueta->setObjectName(QStringLiteral("Panel_Etiqueta"));
    Panel_Etiqueta->setFrameShape(QFrame::StyledPanel);
    m_lblEtiqueta = new QLabel(Panel_Etiqueta);
    m_lblEtiqueta->setObjectName(QStringLiteral("Label1"));
    definirFonte(m_lblEtiqueta, 16);
    edtCodBarManual = new QLineEdit(Panel_Etiqueta);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setMaxLength(40);
    edtCodBarManual->setMinimumWidth(320);
    edtCodBarManual->setEnabled(false);
    converterCaixa(edtCodBarManual, CaixaTexto::Maiusculas);
    definirFonte(edtCodBarManual, 20);
    cbCodBarManual = new QCheckBox(Panel_Etiqueta);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    definirFonte(cbCodBarManual, 16);
    auto *linhaEtiqueta = new QHBoxLayout(Panel_Etiqueta);
    linhaEtiqueta->addWidget(m_lblEtiqueta);
    linhaEtiqueta->addWidget(edtCodBarManual, 1);
    linhaEtiqueta->addWidget(cbCodBarManual);

    m_modelo = new QStandardItemModel(0, 2, this);
    grdEtq = new QTableView(Panel_Client);
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    grdEtq->setModel(m_modelo);
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEtq->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEtq->verticalHeader()->hide();
    grdEtq->horizontalHeader()->setStretchLastSection(true);
    definirFonte(grdEtq, 14, false);

    auto *contadores = new QGridLayout;
    const auto contador = [&](QLabel *&valor, QLabel *&titulo, const char *nome, const char *nomeTitulo, int coluna) {
        titulo = new QLabel(Panel_Client);
        titulo->setObjectName(QLatin1String(nomeTitulo));
        titulo->setAlignment(Qt::AlignCenter);
        definirFonte(titulo, 18);
        valor = new QLabel(QStringLiteral("000"), Panel_Client);
        valor->setObjectName(QLatin1String(nome));
        valor->setAlignment(Qt::AlignCenter);
        valor->setFrameShape(QFrame::Panel);
        valor->setFrameShadow(QFrame::Sunken);
        valor->setMinimumWidth(160);
        definirFonte(valor, 48);
        contadores->addWidget(titulo, 0, coluna);
        contadores->addWidget(valor, 1, coluna);
    };
    contador(lblGancheira, m_tituloGancheira, "lblGancheira", "Label2", 0);
    contador(lblLidas, m_tituloLidas, "lblLidas", "Label3", 1);
    contador(lblRestantes, m_tituloRestantes, "lblRestantes", "Label4", 2);

    auto *layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(Panel_Etiqueta);
    layout->addWidget(grdEtq, 1);
    layout->addLayout(contadores);
    setTabOrder(edtCodBarManual, cbCodBarManual);
    setTabOrder(cbCodBarManual, grdEtq);

    for (QPushButton *b : {SpeedButton2, SpeedButton1}) {
        definirFonte(b, 16);
        b->setMinimumSize(160, 52);
        // A wedge reader types into the focused control: pressing OK or
        // Cancela must not take the focus from the edit.
        b->setFocusPolicy(Qt::NoFocus);
    }
    // The base dialog's accept and reject would hide the window without a
    // result: both buttons are this dialog's own.
    disconnect(SpeedButton2, &QPushButton::clicked, this, nullptr);
    disconnect(SpeedButton1, &QPushButton::clicked, this, nullptr);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { executarProtegido([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { executarProtegido([this] { SpeedButton1Click(); }); });
    connect(cbCodBarManual, &QCheckBox::clicked, this, [this] { executarProtegido([this] { cbCodBarManualClick(); }); });
    edtCodBarManual->installEventFilter(this);
    // F12 reaches the form before whatever control has the focus, even when
    // the box itself is disabled.
    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) { return teclaF12(e); });

    resize(720, 640);
    retraduzir();
    connect(&colecao, &ColecaoEtiquetas::mudou, this, &TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas);
    connect(&colecao, &ColecaoEtiquetas::encerrada, this, &TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas);
    AtualizaResumoEtiquetas();
}

void TF_PesagemDesossaLeituraEtiqueta::retraduzir()
{
    TFilter5::retraduzir();
    if (!m_modelo)
        return; // the base dialog's constructor: our controls do not exist yet
    setWindowTitle(tr("Etiquetas Lidas"));
    m_lblEtiqueta->setText(tr("Etiqueta Manual"));
    cbCodBarManual->setText(tr("F12 - Manual "));
    m_modelo->setHorizontalHeaderLabels({tr("Ordem"), tr("Código de Barras")});
    m_tituloGancheira->setText(tr("Gancheira"));
    m_tituloLidas->setText(tr("Lidas"));
    m_tituloRestantes->setText(tr("Restantes"));
}

void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas()
{
    const auto tres = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    const std::vector<PecaResumo> &linhas = m_colecao.linhas();
    // Rows are only ever appended while the dialog lives; a shorter list is
    // a new collection.
    if (m_modelo->rowCount() > int(linhas.size()))
        m_modelo->removeRows(0, m_modelo->rowCount());
    for (int i = m_modelo->rowCount(); i < int(linhas.size()); ++i)
        m_modelo->appendRow({new QStandardItem(QString::number(linhas[i].idEtiqueta)),
                             new QStandardItem(linhas[i].codbarEtiqueta)});
    lblGancheira->setText(tres(m_colecao.esperadas()));
    lblLidas->setText(tres(m_colecao.quantidadeLida()));
    lblRestantes->setText(tres(m_colecao.restantes()));
    processarPendentes();
}

TF_PesagemDesossaLeituraEtiqueta::EstadoEstacao TF_PesagemDesossaLeituraEtiqueta::estadoAtual() const
{
    return estadoEstacao ? estadoEstacao() : EstadoEstacao{};
}

void TF_PesagemDesossaLeituraEtiqueta::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
    if (evento->spontaneous())
        return; // the window coming back from minimised, not the station showing it
    if (QScreen *tela = screen()) {
        QRect janela = frameGeometry();
        janela.moveCenter(tela->availableGeometry().center());
        move(janela.topLeft());
    }
    executarProtegido([this] { FormShow(); });
}

void TF_PesagemDesossaLeituraEtiqueta::FormShow()
{
    processarPendentes();
    const EstadoEstacao estado = estadoAtual();
    if (estado.codigoManual && leitorDigitaNaTela(estado)) {
        // The reader types into this dialog: manual entry on, and locked on
        // (F12 still turns it off).
        cbCodBarManual->setChecked(true);
        cbCodBarManualClick();
        cbCodBarManual->setEnabled(false);
    } else {
        cbCodBarManual->setEnabled(true);
    }
}

void TF_PesagemDesossaLeituraEtiqueta::changeEvent(QEvent *evento)
{
    TFilter5::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        processarPendentes();
}

void TF_PesagemDesossaLeituraEtiqueta::closeEvent(QCloseEvent *evento)
{
    if (m_colecao.resultado() != Resultado::Nenhum) {
        evento->accept();
        return;
    }
    evento->ignore();
    MostrarMensagem(QStringLiteral("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" "
                                   "para sair desse tela!"),
                    20);
}

void TF_PesagemDesossaLeituraEtiqueta::keyPressEvent(QKeyEvent *evento)
{
    // Keys sent to the window itself while a control holds the focus do not
    // pass the key preview.
    if (teclaF12(evento))
        return;
    // Esc would hide the dialog without a result: it is one more way of
    // closing, and only OK or Cancela leave.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TFilter5::keyPressEvent(evento);
}

bool TF_PesagemDesossaLeituraEtiqueta::teclaF12(QKeyEvent *evento)
{
    if (evento->key() != Qt::Key_F12 || evento->modifiers() != Qt::NoModifier)
        return false;
    executarProtegido([this] {
        cbCodBarManual->setChecked(!cbCodBarManual->isChecked());
        cbCodBarManualClick();
    });
    return true;
}

bool TF_PesagemDesossaLeituraEtiqueta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCodBarManual && evento->type() == QEvent::FocusOut && !m_saindoSemLer
        && focoDoOperador(static_cast<QFocusEvent *>(evento)))
        executarProtegido([this] { edtCodBarManualExit(); });
    return TFilter5::eventFilter(objeto, evento);
}

void TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick()
{
    const bool manual = cbCodBarManual->isChecked();
    if (!manual) {
        // Emptied before it is disabled: disabling moves the focus away,
        // and a half-typed code must not be read on the way out.
        edtCodBarManual->clear();
    }
    edtCodBarManual->setEnabled(manual);
    if (manual)
        edtCodBarManual->setFocus(Qt::OtherFocusReason);
}

void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit()
{
    // The station's refusal is a modal message, and the focus it takes and
    // gives back may leave the edit once more meanwhile.
    if (m_lendoCodigo)
        return;
    const QString codigo = edtCodBarManual->text().trimmed();
    if (codigo.isEmpty())
        return;
    const int antes = m_colecao.quantidadeLida();
    QPointer<TF_PesagemDesossaLeituraEtiqueta> vivo(this);
    {
        struct Lendo {
            QPointer<TF_PesagemDesossaLeituraEtiqueta> &f;
            ~Lendo()
            {
                if (f)
                    f->m_lendoCodigo = false;
            }
        } lendo{vivo};
        m_lendoCodigo = true;
        if (LerCodigoBarraAcumulado)
            LerCodigoBarraAcumulado(codigo);
    }
    if (!vivo)
        return; // the station ended the reading and freed us
    if (m_colecao.quantidadeLida() == antes)
        return; // refused: the code stays for correction
    edtCodBarManual->clear();
    if (edtCodBarManual->isEnabled() && cbCodBarManual->isChecked() && leitorDigitaNaTela(estadoAtual()))
        edtCodBarManual->setFocus(Qt::OtherFocusReason);
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton2Click()
{
    if (m_colecao.quantidadeLida() < m_colecao.esperadas()) {
        MostrarMensagem(QStringLiteral("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!")
                                .arg(m_colecao.quantidadeLida())
                                .arg(m_colecao.esperadas())
                            + u'\r' + QStringLiteral("Cancele a operação ou complete a leitura!"),
                        20);
        return;
    }
    m_colecao.concluir(Resultado::OK);
    QDialog::done(QDialog::Accepted);
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton1Click()
{
    // Leaving: whatever is half-typed in the edit is not read on the way out.
    if (QWidget *foco = focusWidget()) {
        m_saindoSemLer = true;
        foco->clearFocus();
        m_saindoSemLer = false;
    }
    m_colecao.concluir(Resultado::Cancela);
    QDialog::done(QDialog::Rejected);
}

} // namespace entrada
