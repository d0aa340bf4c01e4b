/*
 * Edits a PortaSerial's settings in a modal dialog. The constructor fills the combos from the
 * port's current values, legendar sets every caption and runs again on each language change, and
 * aplicar writes the choices back. ConfiguraPortaSerial joins these and changes the port only when
 * the dialog is accepted. Every combo but the port name keeps its setting as item data, so
 * captions can be retranslated without touching values.
 */
#include "devices/DialogoPortaSerial.h"

#include "devices/PortaSerial.h"
#include "forms/Janelas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>

namespace entrada {

namespace {

// Each item carries its value; items named by words get their captions in legendar().
QComboBox *combo(QWidget *pai, const QString &nome, const QList<QPair<QString, int>> &itens, int atual)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    for (const auto &[texto, valor] : itens)
        c->addItem(texto, valor);
    // A value not in the list falls back to the first item, e.g. a baud rate of 250000 shows, and
    // is applied, as 110.
    const int i = c->findData(atual);
    c->setCurrentIndex(i >= 0 ? i : 0);
    return c;
}

} // namespace

DialogoPortaSerial::DialogoPortaSerial(const PortaSerial &porta, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogoPortaSerial"));

    cmbPorta = new QComboBox(this);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    // Editable so a port not listed now (unplugged, or named by hand) can be typed, and the
    // current name shows even when absent.
    cmbPorta->setEditable(true);
    const auto disponiveis = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : disponiveis)
        cmbPorta->addItem(info.portName());
    cmbPorta->setCurrentText(porta.nome());

    QList<QPair<QString, int>> velocidades;
    for (int v : {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000,
                  256000})
        velocidades.append({QString::number(v), v});
    cmbVelocidade = combo(this, QStringLiteral("cmbVelocidade"), velocidades, porta.baudRate());
    cmbBitsDados = combo(this, QStringLiteral("cmbBitsDados"),
                         {{QStringLiteral("5"), 5}, {QStringLiteral("6"), 6}, {QStringLiteral("7"), 7},
                          {QStringLiteral("8"), 8}},
                         int(porta.dataBits()));
    cmbBitsParada = combo(this, QStringLiteral("cmbBitsParada"),
                          {{QStringLiteral("1"), QSerialPort::OneStop},
                           {QStringLiteral("1.5"), QSerialPort::OneAndHalfStop},
                           {QStringLiteral("2"), QSerialPort::TwoStop}},
                          int(porta.stopBits()));
    // Captions left empty are set in legendar by index, so this item order must match its lists.
    cmbParidade = combo(this, QStringLiteral("cmbParidade"),
                        {{QString(), QSerialPort::NoParity},
                         {QString(), QSerialPort::EvenParity},
                         {QString(), QSerialPort::OddParity},
                         {QString(), QSerialPort::MarkParity},
                         {QString(), QSerialPort::SpaceParity}},
                        int(porta.paridade()));
    cmbControleFluxo = combo(this, QStringLiteral("cmbControleFluxo"),
                             {{QString(), QSerialPort::NoFlowControl},
                              {QString(), QSerialPort::HardwareControl},
                              {QString(), QSerialPort::SoftwareControl}},
                             int(porta.controleFluxo()));

    auto *form = new QFormLayout(this);
    for (QComboBox *c : {cmbPorta, cmbVelocidade, cmbBitsDados, cmbBitsParada, cmbParidade, cmbControleFluxo})
        form->addRow(new QLabel(this), c);
    m_botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(m_botoes);
    // Runs last, because it reads layout() and m_botoes, which exist only from here on.
    legendar();
}

void DialogoPortaSerial::legendar()
{
    setWindowTitle(tr("Configuração da Porta Serial"));
    // Relies on the layout being the QFormLayout built in the constructor.
    auto *form = static_cast<QFormLayout *>(layout());
    const struct {
        QComboBox *combo;
        QString rotulo;
    } linhas[] = {{cmbPorta, tr("Porta")},
                  {cmbVelocidade, tr("Bits por segundo")},
                  {cmbBitsDados, tr("Bits de dados")},
                  {cmbBitsParada, tr("Bits de parada")},
                  {cmbParidade, tr("Paridade")},
                  {cmbControleFluxo, tr("Controle de fluxo")}};
    for (const auto &l : linhas)
        static_cast<QLabel *>(form->labelForField(l.combo))->setText(l.rotulo);
    const QStringList paridades{tr("Nenhum", "paridade"), tr("Par"), tr("Ímpar"), tr("Marca"), tr("Espaço")};
    const QStringList fluxos{tr("Nenhum", "controle de fluxo"), tr("Hardware"), tr("Software")};
    // Sets captions by position: item i here is item i as the constructor added it.
    for (int i = 0; i < paridades.size(); ++i)
        cmbParidade->setItemText(i, paridades[i]);
    for (int i = 0; i < fluxos.size(); ++i)
        cmbControleFluxo->setItemText(i, fluxos[i]);
    // Qt's own captions of these buttons are English whatever the language.
    m_botoes->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    m_botoes->button(QDialogButtonBox::Cancel)->setText(tr("&Cancelar"));
}

void DialogoPortaSerial::changeEvent(QEvent *evento)
{
    // Retranslates on a language switch while the dialog is open, then lets QDialog handle the
    // event too.
    if (evento->type() == QEvent::LanguageChange)
        legendar();
    QDialog::changeEvent(evento);
}

void DialogoPortaSerial::aplicar(PortaSerial &porta) const
{
    // The typed name is trimmed so stray spaces do not become part of the port name.
    porta.setNome(cmbPorta->currentText().trimmed());
    // Each value comes from the item data, never from the caption text.
    porta.setBaudRate(cmbVelocidade->currentData().toInt());
    porta.setDataBits(QSerialPort::DataBits(cmbBitsDados->currentData().toInt()));
    porta.setStopBits(QSerialPort::StopBits(cmbBitsParada->currentData().toInt()));
    porta.setParidade(QSerialPort::Parity(cmbParidade->currentData().toInt()));
    porta.setControleFluxo(QSerialPort::FlowControl(cmbControleFluxo->currentData().toInt()));
}

bool ConfiguraPortaSerial(PortaSerial &porta, QWidget *parent)
{
    DialogoPortaSerial dialogo(porta, parent);
    // Anything but acceptance leaves the port as it was; aplicar runs only on OK.
    if (executarModal(dialogo) != QDialog::Accepted)
        return false;
    dialogo.aplicar(porta);
    return true;
}

} // namespace entrada
