#include "production/estacao/ResumoLeituraEtiqueta.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace entrada {

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    setWindowTitle(QStringLiteral("Etiquetas Lidas"));
    setModal(false);

    auto *layout = new QVBoxLayout(Panel_Client);
    edtCodBarManual = new QLineEdit(Panel_Client);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setEnabled(false);
    cbCodBarManual = new QCheckBox(QStringLiteral("F12 - Manual "), Panel_Client);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    layout->addWidget(edtCodBarManual);
    layout->addWidget(cbCodBarManual);

    m_modelo = new QStandardItemModel(0, 2, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Ordem"), QStringLiteral("Código de Barras")});
    grdEtq = new QTableView(Panel_Client);
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    grdEtq->setModel(m_modelo);
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grdEtq);

    lblGancheira = new QLabel(QStringLiteral("000"), Panel_Client);
    lblGancheira->setObjectName(QStringLiteral("lblGancheira"));
    lblLidas = new QLabel(QStringLiteral("000"), Panel_Client);
    lblLidas->setObjectName(QStringLiteral("lblLidas"));
    lblRestantes = new QLabel(QStringLiteral("000"), Panel_Client);
    lblRestantes->setObjectName(QStringLiteral("lblRestantes"));
    layout->addWidget(lblGancheira);
    layout->addWidget(lblLidas);
    layout->addWidget(lblRestantes);
}

bool TF_PesagemDesossaLeituraEtiqueta::contem(const QString &codbarEtiqueta) const
{
    for (const PecaResumo &l : m_linhas)
        if (l.codbarEtiqueta == codbarEtiqueta)
            return true;
    return false;
}

void TF_PesagemDesossaLeituraEtiqueta::acrescentar(PecaResumo linha)
{
    linha.idEtiqueta = qint64(m_linhas.size()) + 1;
    m_modelo->appendRow({new QStandardItem(QString::number(linha.idEtiqueta)), new QStandardItem(linha.codbarEtiqueta)});
    m_linhas.push_back(std::move(linha));
    AtualizaResumoEtiquetas();
}

void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas()
{
    const auto tres = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    lblGancheira->setText(tres(qtd_registros));
    lblLidas->setText(tres(quantidadeLida()));
    lblRestantes->setText(tres(qtd_registros - quantidadeLida()));
}

void TF_PesagemDesossaLeituraEtiqueta::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
}

void TF_PesagemDesossaLeituraEtiqueta::closeEvent(QCloseEvent *evento)
{
    TFilter5::closeEvent(evento);
}

void TF_PesagemDesossaLeituraEtiqueta::keyPressEvent(QKeyEvent *evento)
{
    TFilter5::keyPressEvent(evento);
}

bool TF_PesagemDesossaLeituraEtiqueta::eventFilter(QObject *objeto, QEvent *evento)
{
    return TFilter5::eventFilter(objeto, evento);
}

void TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick() {}
void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit() {}
void TF_PesagemDesossaLeituraEtiqueta::SpeedButton2Click() {}
void TF_PesagemDesossaLeituraEtiqueta::SpeedButton1Click() {}

QPointer<TF_PesagemDesossaLeituraEtiqueta> &F_PesagemDesossaLeituraEtiqueta()
{
    static QPointer<TF_PesagemDesossaLeituraEtiqueta> f;
    return f;
}

void liberarResumoLeituraEtiqueta()
{
    if (TF_PesagemDesossaLeituraEtiqueta *resumo = F_PesagemDesossaLeituraEtiqueta()) {
        F_PesagemDesossaLeituraEtiqueta() = nullptr;
        delete resumo;
    }
}

bool leituraEtiquetaEmAndamento()
{
    const TF_PesagemDesossaLeituraEtiqueta *resumo = F_PesagemDesossaLeituraEtiqueta();
    return resumo && resumo->resultado() != TF_PesagemDesossaLeituraEtiqueta::Resultado::Cancela;
}

} // namespace entrada
