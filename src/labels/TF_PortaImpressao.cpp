/*
 * Dialog for choosing the port that GRF graphics go to. The constructor builds an editable list of
 * classic port names and starts with nothing selected. Each showing runs FormShow: the first one
 * adds this machine's print destinations, and every one preselects the port saved in
 * ArquivoPortaIni. OK trims the text, refuses an empty port, saves it and closes the dialog as
 * accepted.
 */
#include "labels/TF_PortaImpressao.h"

#include "labels/ArquivoPortaIni.h"
#include "labels/DestinosImpressao.h"
#include "labels/MensagensImpressao.h"
#include "module/Excecoes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace entrada {

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    GroupBox1 = new QGroupBox(Panel_Client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"),
                         QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
                         QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")});
    // Starts with no port selected, so the box shows only a saved port or what the operator types.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMinimumContentsLength(24);
    auto *grupo = new QVBoxLayout(GroupBox1);
    grupo->addWidget(ComboBox1);
    b_OK = new QPushButton(Panel_Client);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    auto *layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(GroupBox1);
    layout->addWidget(b_OK, 0, Qt::AlignRight);
    // Runs the click inside executarProtegido, so an exception goes to the error handler and does
    // not escape the Qt event loop.
    connect(b_OK, &QPushButton::clicked, this, [this] { executarProtegido([this] { b_OKClick(); }); });
    legendas();
}

void TF_PortaImpressao::legendas()
{
    setWindowTitle(tr("Porta Impressão"));
    GroupBox1->setTitle(tr("Porta"));
    b_OK->setText(tr("&OK"));
    b_OK->setToolTip(tr("Confirma a Porta de Impressão"));
}

void TF_PortaImpressao::retraduzir()
{
    TF_Single_Form5::retraduzir();
    // Skips the captions until b_OK exists.
    if (b_OK)
        legendas();
}

void TF_PortaImpressao::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    // Runs after the base show handling. An exception here is reported without stopping the window
    // from showing.
    executarProtegido([this] { FormShow(); });
}

void TF_PortaImpressao::FormShow()
{
    // The machine's own printers are asked for once, when first shown.
    if (!m_destinos) {
        m_destinos = true;
        for (const DestinoImpressao &d : destinosImpressao()) {
            // The match is exact and case-sensitive: a destination "lpt1" is still added beside
            // "LPT1".
            if (ComboBox1->findText(d.porta, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
                ComboBox1->addItem(d.porta);
                // The destination's description becomes the tooltip of the item just appended.
                ComboBox1->setItemData(ComboBox1->count() - 1, d.descricao, Qt::ToolTipRole);
            }
        }
    }
    // The file is read again on each showing, so the box reflects the saved port at that moment.
    // The editable box takes the saved text even when it is not in the list.
    const ArquivoPortaIni ini;
    if (ini.existe())
        ComboBox1->setCurrentText(ini.portaGrf());
}

void TF_PortaImpressao::b_OKClick()
{
    // For example, " COM1 " is saved as "COM1". A box holding only blanks counts as empty.
    const QString porta = ComboBox1->currentText().trimmed();
    if (porta.isEmpty()) {
        mostrarErroImpressao(QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    ArquivoPortaIni().gravarPortaGrf(porta);
    accept();
}

} // namespace entrada
