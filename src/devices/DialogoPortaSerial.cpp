#include "devices/DialogoPortaSerial.h"

#include "devices/PortaSerial.h"
#include "forms/Janelas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>

namespace entrada {

namespace {

QComboBox *combo(QWidget *pai, const QString &nome, const QList<QPair<QString, int>> &itens, int atual)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    for (const auto &[texto, valor] : itens)
        c->addItem(texto, valor);
    const int i = c->findData(atual);
    c->setCurrentIndex(i >= 0 ? i : 0);
    return c;
}

} // namespace

DialogoPortaSerial::DialogoPortaSerial(const PortaSerial &porta, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    setObjectName(QStringLiteral("DialogoPortaSerial"));

    cmbPorta = new QComboBox(this);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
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
    cmbParidade = combo(this, QStringLiteral("cmbParidade"),
                        {{QStringLiteral("Nenhum"), QSerialPort::NoParity},
                         {QStringLiteral("Par"), QSerialPort::EvenParity},
                         {QStringLiteral("Ímpar"), QSerialPort::OddParity},
                         {QStringLiteral("Marca"), QSerialPort::MarkParity},
                         {QStringLiteral("Espaço"), QSerialPort::SpaceParity}},
                        int(porta.paridade()));
    cmbControleFluxo = combo(this, QStringLiteral("cmbControleFluxo"),
                             {{QStringLiteral("Nenhum"), QSerialPort::NoFlowControl},
                              {QStringLiteral("Hardware"), QSerialPort::HardwareControl},
                              {QStringLiteral("Software"), QSerialPort::SoftwareControl}},
                             int(porta.controleFluxo()));

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Porta"), cmbPorta);
    form->addRow(QStringLiteral("Bits por segundo"), cmbVelocidade);
    form->addRow(QStringLiteral("Bits de dados"), cmbBitsDados);
    form->addRow(QStringLiteral("Bits de parada"), cmbBitsParada);
    form->addRow(QStringLiteral("Paridade"), cmbParidade);
    form->addRow(QStringLiteral("Controle de fluxo"), cmbControleFluxo);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(botoes);
}

void DialogoPortaSerial::aplicar(PortaSerial &porta) const
{
    porta.setNome(cmbPorta->currentText().trimmed());
    porta.setBaudRate(cmbVelocidade->currentData().toInt());
    porta.setDataBits(QSerialPort::DataBits(cmbBitsDados->currentData().toInt()));
    porta.setStopBits(QSerialPort::StopBits(cmbBitsParada->currentData().toInt()));
    porta.setParidade(QSerialPort::Parity(cmbParidade->currentData().toInt()));
    porta.setControleFluxo(QSerialPort::FlowControl(cmbControleFluxo->currentData().toInt()));
}

bool ConfiguraPortaSerial(PortaSerial &porta, QWidget *parent)
{
    DialogoPortaSerial dialogo(porta, parent);
    if (executarModal(dialogo) != QDialog::Accepted)
        return false;
    dialogo.aplicar(porta);
    return true;
}

} // namespace entrada
