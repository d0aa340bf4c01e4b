/*
 * Builds and runs a modal message box. The box holds the request's icon, its wrapping text and one
 * button per label. The lambda of the clicked button stores that button's index in escolhido and
 * accepts the dialog. caixaMensagemQt then returns this index after executarModal. Without a
 * widget application, no box is built.
 */
#include "forms/CaixaMensagemQt.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/Janelas.h"
#include "forms/TextoMensagem.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace entrada {

namespace {

// The style's icon for the message's kind; none for a plain message.
QIcon iconeQt(const QWidget *janela, IconeMensagem icone)
{
    QStyle *estilo = janela->style();
    // Nenhum and any kind not listed fall through to an empty icon, which the box then leaves out.
    switch (icone) {
    case IconeMensagem::Informacao: return estilo->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, janela);
    case IconeMensagem::Aviso: return estilo->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, janela);
    case IconeMensagem::Erro: return estilo->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, janela);
    case IconeMensagem::Pergunta: return estilo->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, janela);
    case IconeMensagem::Nenhum: break;
    }
    return QIcon();
}

// A message box whose text is shown whole (growing up to the screen,
// scrolling beyond) and whose buttons answer with their index. Enter
// presses the default button; Esc closes a box that has one button only,
// as that button.
class CaixaMensagem : public QDialog {
public:
    CaixaMensagem(const PedidoMensagem &p, int pontos)
        : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    {
        setObjectName(QStringLiteral("CaixaMensagem"));
        setWindowTitle(p.titulo);
        QFont fonte = font();
        fonte.setPointSize(pontos);
        setFont(fonte);

        auto *corpo = new QHBoxLayout;
        const QIcon icone = iconeQt(this, p.icone);
        // No icon label is added for an empty icon, so the text starts at the left edge.
        if (!icone.isNull()) {
            auto *imagem = new QLabel(this);
            const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            imagem->setPixmap(icone.pixmap(lado, lado));
            corpo->addWidget(imagem, 0, Qt::AlignTop);
        }
        texto = new TextoMensagem(this);
        texto->setObjectName(QStringLiteral("txtMensagem"));
        texto->definirAlinhamento(Qt::AlignLeft);
        texto->definirTexto(p.texto);
        corpo->addWidget(texto, 1);

        auto *linha = new QHBoxLayout;
        linha->addStretch();
        // With no labels given, a single "OK" button stands in, and its index is 0.
        const QStringList rotulos = p.botoes.isEmpty() ? QStringList{QStringLiteral("OK")} : p.botoes;
        for (int i = 0; i < rotulos.size(); ++i) {
            auto *b = new QPushButton(rotulos[i], this);
            // With auto-default off, a focused button does not become the default. Enter then
            // presses only the button at botaoPadrao. An index outside the list leaves no default
            // button.
            b->setAutoDefault(false);
            b->setMinimumWidth(120);
            connect(b, &QPushButton::clicked, this, [this, i] {
                escolhido = i;
                accept();
            });
            if (i == p.botaoPadrao)
                b->setDefault(true);
            linha->addWidget(b);
            botoes.append(b);
        }
        linha->addStretch();
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(corpo, 1);
        layout->addLayout(linha);
        // The minimum-size constraint keeps the dialog from shrinking below what its text and
        // buttons need.
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    }

    TextoMensagem *texto = nullptr;
    QList<QPushButton *> botoes;
    // Stays -1 when the box closes without any button, e.g. from the title bar.
    int escolhido = -1;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // With one button, Esc clicks it, giving 0. With more buttons, Esc is swallowed and the
        // box stays open, instead of QDialog's reject.
        if (e->key() == Qt::Key_Escape) {
            if (botoes.size() == 1)
                botoes.first()->click();
            e->accept();
            return;
        }
        QDialog::keyPressEvent(e);
    }

    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        // The fit and the centring run after the base show, once the window has its real size and
        // screen.
        ajustarJanelaAoTexto(*this);
        trazerAFrente(*this);
    }
};

} // namespace

int caixaMensagemQt(const PedidoMensagem &p, int pontosPadrao, const std::function<void(SomMensagem)> &tocar)
{
    // A QCoreApplication without widgets cannot show a dialog, so the default index is returned at
    // once.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return p.botaoPadrao;
    // Example: a request size of 0 uses pontosPadrao; a size of 12 uses 12.
    CaixaMensagem caixa(p, p.tamanhoFonte > 0 ? p.tamanhoFonte : pontosPadrao);
    if (tocar)
        tocar(p.som);
    executarModal(caixa);
    return caixa.escolhido;
}

} // namespace entrada
