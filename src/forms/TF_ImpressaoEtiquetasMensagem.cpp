/*
 * A frameless, stay-on-top Sim/Não/OK question used in label printing. Each button, and Esc
 * through No2, calls responder with its own code. responder runs the shared pallet-reader cleanup
 * when montagem_pallet is set, stores the exact answer in resultado and closes the dialog.
 * Executar passes the caption, the font size and the visible button texts to
 * exibirPeloApresentador. When the dialog was not shown by that call, Executar maps the returned
 * index back to a button.
 */
#include "forms/TF_ImpressaoEtiquetasMensagem.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/Sons.h"
#include "forms/TPanel.h"
#include "forms/TextoMensagem.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace entrada {

namespace {
// A function-local static, so the callback exists on first use. It stays empty until
// definirLimpezaLeitorPallet sets it, and every instance shares it.
std::function<void()> &limpezaLeitor()
{
    static std::function<void()> f;
    return f;
}
} // namespace

QPointer<TF_ImpressaoEtiquetasMensagem> &F_ImpressaoEtiquetasMensagem()
{
    // The QPointer becomes null when the dialog is destroyed, so holders can test it before use.
    static QPointer<TF_ImpressaoEtiquetasMensagem> f;
    return f;
}

void TF_ImpressaoEtiquetasMensagem::definirLimpezaLeitorPallet(std::function<void()> limpeza)
{
    // Replaces any earlier callback; passing an empty function turns the cleanup off.
    limpezaLeitor() = std::move(limpeza);
}

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setMinimumSize(896, 130);
    resize(896, 130);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont grande = Panel1->font();
    grande.setPointSize(20);
    grande.setBold(true);
    Panel1->setFont(grande);
    Panel1->setLegendaDesenhada(false);
    // showEvent copies Panel1's font and caption into this text.
    txtLegenda = new TextoMensagem(Panel1);
    txtLegenda->setObjectName(QStringLiteral("txtLegenda"));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label1->setWordWrap(true);
    Label1->setMargin(10);

    const auto criar = [this](const QString &nome, const QString &texto, int valor) {
        auto *b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        // With autoDefault off, a focused button does not take Enter, so keyPressEvent decides
        // what Enter does.
        b->setAutoDefault(false);
        b->setMinimumSize(130, 40);
        QFont f = b->font();
        f.setPointSize(14);
        f.setBold(true);
        b->setFont(f);
        // valor is captured by value, so each button reports its own code.
        connect(b, &QPushButton::clicked, this, [this, valor] { responder(valor); });
        return b;
    };
    SpeedButton2 = criar(QStringLiteral("SpeedButton2"), QStringLiteral("&Sim"), mrYes);
    SpeedButton3 = criar(QStringLiteral("SpeedButton3"), QStringLiteral("&Não"), mrNo);
    SpeedButton1 = criar(QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), mrOk);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton3);
    botoes->addWidget(SpeedButton1);
    botoes->addStretch();
    auto *painel = new QVBoxLayout(Panel1);
    painel->addWidget(txtLegenda, 1);
    painel->addWidget(Label1);
    painel->addStretch();
    painel->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    // SetMinimumSize stops the dialog from shrinking below what the layout needs and lets it grow
    // with the content.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    No2 = new QAction(QStringLiteral("&Não"), this);
    No2->setObjectName(QStringLiteral("No2"));
    No2->setShortcut(QKeySequence(Qt::Key_Escape));
    // WindowShortcut makes Esc fire while any widget of this window has focus.
    No2->setShortcutContext(Qt::WindowShortcut);
    addAction(No2);
    connect(No2, &QAction::triggered, this, [this] { responder(mrNo); });
}

void TF_ImpressaoEtiquetasMensagem::responder(int valor)
{
    // The cleanup runs only when montagem_pallet is set and a callback exists. Any exception is
    // swallowed so the dialog still closes.
    if (montagem_pallet && limpezaLeitor()) {
        try {
            limpezaLeitor()();
        } catch (...) {
        }
    }
    resultado = valor;
    // Não closes with mrCancel, Sim and OK with mrOk; resultado keeps the exact answer.
    done(valor == mrNo ? mrCancel : mrOk);
}

QList<QPushButton *> TF_ImpressaoEtiquetasMensagem::botoesVisiveis() const
{
    QList<QPushButton *> r;
    // isVisibleTo checks each button's own hidden state relative to the dialog, so this works
    // before the dialog is shown. The order is Sim, Não, OK.
    for (QPushButton *b : {SpeedButton2, SpeedButton3, SpeedButton1})
        if (b->isVisibleTo(this))
            r.append(b);
    return r;
}

int TF_ImpressaoEtiquetasMensagem::Executar()
{
    // The list is built before the call, so the returned index refers to this order. For example,
    // with Sim hidden, r == 1 means OK.
    const QList<QPushButton *> botoes = botoesVisiveis();
    PedidoMensagem p;
    p.dialogo = QStringLiteral("TF_ImpressaoEtiquetasMensagem");
    p.texto = Panel1->Caption();
    p.tamanhoFonte = Panel1->font().pointSize();
    for (QPushButton *b : botoes)
        p.botoes.append(b->text());
    p.som = SomMensagem::Erro;
    bool exibido = false;
    // exibido tells whether the dialog itself ran; r is used only when it did not.
    const int r = exibirPeloApresentador(*this, p, exibido);
    if (!exibido) {
        // Any out-of-range index, negative included, is treated as Esc and counts as Não.
        if (r < 0 || r >= botoes.size())
            resultado = mrNo; // Esc
        else
            resultado = botoes[r] == SpeedButton2 ? mrYes : botoes[r] == SpeedButton3 ? mrNo : mrOk;
        // Sets the same modal result that done would have set, so result() agrees with resultado.
        setResult(resultado == mrNo ? mrCancel : mrOk);
    } else if (result() == mrNone) {
        resultado = mrNo;
    }
    return resultado == mrNo ? mrCancel : mrOk;
}

void TF_ImpressaoEtiquetasMensagem::keyPressEvent(QKeyEvent *evento)
{
    // Esc is "&Não" (No2) even when the window is not the active one.
    if (evento->key() == Qt::Key_Escape) {
        No2->trigger();
        return;
    }
    // Enter clicks OK only when OK is visible; otherwise the key falls through to QDialog.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && SpeedButton1->isVisibleTo(this)) {
        SpeedButton1->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *evento)
{
    txtLegenda->setFont(Panel1->font());
    txtLegenda->definirTexto(Panel1->Caption());
    // Hidden when the caption is empty, so no blank area takes space.
    txtLegenda->setVisible(!Panel1->Caption().isEmpty());
    QDialog::showEvent(evento);
    // Sizing, raising and the sound run after the base show event.
    ajustarJanelaAoTexto(*this);
    trazerAFrente(*this);
    tocarSom(SomMensagem::Erro);
}

} // namespace entrada
