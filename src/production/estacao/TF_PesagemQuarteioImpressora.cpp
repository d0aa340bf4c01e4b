#include "production/estacao/TF_PesagemQuarteioImpressora.h"

#include "labels/ArquivoPortaIni.h"
#include "labels/DestinosImpressao.h"
#include "module/Excecoes.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace entrada {

QPointer<TF_PesagemQuarteioImpressora> &F_PesagemQuarteioImpressora()
{
    static QPointer<TF_PesagemQuarteioImpressora> f;
    return f;
}

QString TF_PesagemQuarteioImpressora::arquivoPorta()
{
    return QDir::current().filePath(QStringLiteral("PORT.INI"));
}

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemQuarteioImpressora"));
    auto *layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grupo = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                         QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    grupo->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_ok);
    legendar();

    ComboBox1->setCurrentIndex(0);
    ComboBox1->setCurrentText(portaGuardada());
    F_PesagemQuarteioImpressora() = this;
}

TF_PesagemQuarteioImpressora::~TF_PesagemQuarteioImpressora()
{
    if (F_PesagemQuarteioImpressora() == this)
        F_PesagemQuarteioImpressora() = nullptr;
}

void TF_PesagemQuarteioImpressora::legendar()
{
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
    m_ok->setText(tr("&OK"));
}

// The dialog lives as long as the station: it follows a change of language.
void TF_PesagemQuarteioImpressora::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        legendar();
    QDialog::changeEvent(evento);
}

void TF_PesagemQuarteioImpressora::acrescentar(const QList<DestinoImpressao> &destinos)
{
    for (const DestinoImpressao &d : destinos) {
        if (ComboBox1->findText(d.porta, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
            continue;
        ComboBox1->addItem(d.porta);
        ComboBox1->setItemData(ComboBox1->count() - 1, d.descricao, Qt::ToolTipRole);
    }
}

// Asking the print system for its queues takes a while: it is done when
// someone opens the dialog, not each time a station opens.
void TF_PesagemQuarteioImpressora::showEvent(QShowEvent *evento)
{
    if (!m_destinosDoSistema) {
        m_destinosDoSistema = true;
        const QString escolhida = ComboBox1->currentText();
        acrescentar(destinosImpressao());
        ComboBox1->setCurrentText(escolhida);
    }
    QDialog::showEvent(evento);
}

void TF_PesagemQuarteioImpressora::acrescentarImpressorasRede(const QStringList &portas)
{
    const QString escolhida = ComboBox1->currentText();
    acrescentar(impressorasRede(portas));
    ComboBox1->setCurrentText(escolhida);
}

QString TF_PesagemQuarteioImpressora::portaGuardada() const
{
    return ArquivoPortaIni(arquivoPorta()).valor(objectName(), QStringLiteral("PORT"), ComboBox1->itemText(0));
}

QString TF_PesagemQuarteioImpressora::porta() const
{
    return ComboBox1->currentText();
}

void TF_PesagemQuarteioImpressora::done(int resultado)
{
    // The GRF sender's line in the same file stays as it is.
    executarProtegido([&] {
        ArquivoPortaIni(arquivoPorta()).gravarValor(objectName(), QStringLiteral("PORT"), ComboBox1->currentText());
    });
    QDialog::done(resultado);
}

} // namespace entrada
