#include "production/estacao/TaraEstacao.h"

#include "forms/RotinasMensagem.h"
#include "forms/TNumEdit.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"
#include "module/db/Valores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

namespace entrada {

namespace {

const QString kAlias = QStringLiteral("Data_Base");

const char *const kSqlRecipiente = R"(SELECT /*PRG #5107*/ R.CODIGO, R.DESCRICAO, R.PESO, R.ID_RECIPIENTE_INDUSTRIAL
  FROM KEVRA_PCP.RECIPIENTE_INDUSTRIAL R
 ORDER BY R.CODIGO)";

// The product's row by its visible code (the first, should a code repeat).
const char *const kSqlTarasProduto = R"(SELECT /*PRG #5107*/ P.UTILIZA_RECIPIENTE_INDUSTRIAL, P.TARA_VARA,
       P.TARA_GANCHEIRA, P.TARA_BALANCIM
  FROM KEVRA_VEN.PRODUTO P
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
 ORDER BY P.SEQUENCIAL_PRODUTO
 LIMIT 1)";

// The last weighing of the product on the line since the start of today.
const char *const kSqlSugereRecipiente = R"(SELECT /*PRG #5107*/ PD.ID_RECIPIENTE_INDUSTRIAL, PD.QTDE_VARA
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO
  JOIN KEVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
   AND T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS BIGINT)
   AND PD.DATA_MOVIMENTO >= CURRENT_DATE
 ORDER BY PD.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)";

const char *const kSqlTarasEmpresa = R"(SELECT /*PRG #5107*/ TARA_FIXA_DESOSSA, TARA_CARRETILHA, TARA_GANCHEIRA
  FROM KEVRA_PCP.PARAMETROS
 WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT))";

QString texto3(double valor)
{
    return formataPeso(valor);
}

} // namespace

TaraEstacao::TaraEstacao(TF_PesagemDesossaDetalhe &janela)
    : Q_RecipienteIndustrial(kAlias)
    , m_janela(janela)
{
    Q_RecipienteIndustrial.setSql(QString::fromUtf8(kSqlRecipiente));
}

bool TaraEstacao::recipienteEmUso() const
{
    return visivel(m_janela.pnlRecipienteIndustrial);
}

double TaraEstacao::ValorParametroPCP(const QString &coluna)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(coluna).hasMatch())
        return 0;
    try {
        Query q(kAlias);
        q.setSql(QStringLiteral(" SELECT /*PRG #5107*/ ") + coluna + QStringLiteral("   FROM KEVRA_PCP.Parametros ")
                 + QStringLiteral("  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.bind(QStringLiteral("CODIGO_EMPRESA"), m_janela.codigoEmpresa());
        q.open();
        return q.isEmpty() ? 0 : comoReal(q.value(0));
    } catch (const std::exception &) {
        return 0;
    }
}

double TaraEstacao::totalTara() const
{
    const TF_PesagemDesossaDetalhe &j = m_janela;
    return j.NumEdit1->Value() + j.edtTaraGancheira->Value() + j.estado().vTaraTotalRecipiente
        + j.edtTaraBalancim->Value();
}

QString TaraEstacao::legendaTotal() const
{
    return QStringLiteral("-") + texto3(totalTara());
}

void TaraEstacao::mostrarTaraELiquido(bool liquidoDoBruto)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    j.Label19->setText(legendaTotal());
    if (liquidoDoBruto) {
        bool ok = false;
        const double bruto = j.Label8->text().toDouble(&ok);
        j.Label22->setText(texto3((ok ? bruto : 0) - totalTara()));
    } else {
        j.Label22->setText(legendaTotal());
    }
}

void TaraEstacao::CarregaTaraParametros()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    if (recipienteEmUso()) {
        e.tara_carretilha_produto = 0;
        e.tara_gancheira_produto = 0;
        return;
    }
    e.tara_fixa = false;
    Query q(kAlias);
    q.setSql(QString::fromUtf8(kSqlTarasEmpresa));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), j.codigoEmpresa());
    q.open();
    if (!q.isEmpty()) {
        const bool fixa = comoInteiro(q.value(QStringLiteral("TARA_FIXA_DESOSSA"))) == 1;
        if (fixa) {
            j.NumEdit1->setValue(comoReal(q.value(QStringLiteral("TARA_CARRETILHA"))));
            j.edtTaraGancheira->setValue(comoReal(q.value(QStringLiteral("TARA_GANCHEIRA"))));
        }
        e.tara_fixa = fixa;
        j.NumEdit1->setEnabled(!fixa);
        j.edtTaraGancheira->setEnabled(!fixa);
    } else {
        j.NumEdit1->setEnabled(true);
        j.edtTaraGancheira->setEnabled(true);
    }
    guardaTarasEmVigor();
}

void TaraEstacao::guardaTarasEmVigor()
{
    EstadoEstacao &e = m_janela.estado();
    e.tara_carretilha_produto = m_janela.NumEdit1->Value();
    e.tara_gancheira_produto = m_janela.edtTaraGancheira->Value();
}

void TaraEstacao::habilitaPaineisTara(const QString &codigoProduto)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    Query q(kAlias);
    q.setSql(QString::fromUtf8(kSqlTarasProduto));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.open();
    const bool usaRecipiente = !q.isEmpty() && comoInteiro(q.value(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL"))) == 1;
    if (!usaRecipiente || j.formaEntrada() == feLeitor) {
        j.pnlRecipienteIndustrial->setVisible(false);
        j.pnlTaraGancheira->setVisible(true);
        j.estado().vtaraVara = 0;
        return;
    }
    j.pnlTaraGancheira->setVisible(false);
    j.pnlRecipienteIndustrial->setVisible(true);
    Q_RecipienteIndustrial.close();
    Q_RecipienteIndustrial.open();
    j.estado().vtaraVara = comoReal(q.value(QStringLiteral("TARA_VARA")));
    setTaraRecipiente();
}

void TaraEstacao::setTaraRecipiente()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    double peso = 0;
    if (Q_RecipienteIndustrial.isOpen() && recipienteEmUso()) {
        if (Q_RecipienteIndustrial.recNo() >= 0)
            peso = comoReal(Q_RecipienteIndustrial.value(QStringLiteral("PESO")));
        e.vTaraTotalVara = j.edtVaras->Value() * e.vtaraVara;
        e.vTaraTotalRecipiente = e.vTaraTotalVara + peso;
        j.NumEdit1->setValue(0);
        j.edtTaraGancheira->setValue(0);
    } else {
        e.vTaraTotalRecipiente = 0;
        j.edtVaras->setValue(0);
        e.vTaraTotalVara = 0;
    }
    j.lblTaraCarrinho->setText(texto3(peso));
    j.lblTaraVara->setText(texto3(e.vTaraTotalVara));
    j.lblTaraTotalRecipiente->setText(texto3(peso + e.vTaraTotalVara));
    // On the trolley layout the tare shown stays the whole tare: the scale
    // readings take a stable load's tare from this display, and a trolley
    // left out of it would be recorded as meat.
    j.Label19->setText(recipienteEmUso() ? QStringLiteral("-") + texto3(peso + e.vTaraTotalVara) : legendaTotal());
}

void TaraEstacao::SugereRecipiente()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    if (!recipienteEmUso())
        return;
    Query q(kAlias);
    q.setSql(QString::fromUtf8(kSqlSugereRecipiente));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), j.Edit3->text().trimmed());
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), j.linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    q.open();
    if (!q.isEmpty() && !q.isNull(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"))) {
        j.edtVaras->setValue(comoReal(q.value(QStringLiteral("QTDE_VARA"))));
        j.comboRecipiente->selecionarChave(q.value(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")));
    } else if (Q_RecipienteIndustrial.isOpen()) {
        Q_RecipienteIndustrial.first();
        j.comboRecipiente->irParaLinhaAtual();
    }
}

void TaraEstacao::desligarPesagem()
{
    m_janela.desligarPesagem();
}

void TaraEstacao::SpeedButton4Click(bool peloBotao)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    desligarPesagem();
    // Changing the box is refused while the label reading summary is open:
    // it then keeps its state, and the tares stay as they were.
    bool recusado = false;
    if (j.cbGancheira->isChecked()) {
        j.cbGancheira->setChecked(false);
        recusado = j.cbGancheira->isChecked();
    } else {
        if (visivel(j.Panel3) && j.SpinGancheira->isEnabled() && j.SpinGancheira->focusPolicy() != Qt::NoFocus)
            j.SpinGancheira->setFocus(Qt::OtherFocusReason);
        j.lblTaraGancho->setVisible(false);
        j.cbGancheira->setChecked(true);
        recusado = !j.cbGancheira->isChecked();
        if (!recusado) {
            Query q(kAlias);
            q.setSql(QString::fromUtf8(kSqlTarasProduto));
            q.bind(QStringLiteral("CODIGO_PRODUTO"), j.Edit3->text().trimmed());
            q.open();
            const double taraGancheira = q.isEmpty() ? 0 : comoReal(q.value(QStringLiteral("TARA_GANCHEIRA")));
            const double taraBalancim = q.isEmpty() ? 0 : comoReal(q.value(QStringLiteral("TARA_BALANCIM")));
            if (taraGancheira > 0) {
                j.edtTaraGancheira->setValue(taraGancheira);
                informar(QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo "
                                        "com o produto informado!"));
            } else if (e.tara_fixa && peloBotao) {
                j.edtTaraGancheira->setValue(ValorParametroPCP(QStringLiteral("TARA_GANCHEIRA")));
                informar(QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"));
            } else {
                j.edtTaraGancheira->setValue(0);
            }
            // The balancim counts only while its box is ticked: an unticked
            // box keeps its tare at 0 (a hidden tare would be taken off the
            // meat's weight).
            if (j.chkBalancim->isChecked())
                j.edtTaraBalancim->setValue(taraBalancim);
        }
    }
    // The box as it now stands, keeping the hook tare just chosen.
    if (!recusado) {
        const bool marcada = j.cbGancheira->isChecked();
        j.lblTaraGancho->setVisible(marcada);
        j.edtTaraGancheira->setVisible(marcada);
        j.SpinGancheira->setEnabled(marcada);
        if (!marcada)
            j.SpinGancheira->setValue(1);
    }
    mostrarTaraELiquido(false);
    edtTaraGancheiraExit();
}

void TaraEstacao::cbGancheiraClick()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    if (!e.alterandoGancheira) {
        const bool marcada = j.cbGancheira->isChecked();
        j.lblTaraGancho->setVisible(marcada);
        j.edtTaraGancheira->setVisible(marcada);
        j.edtTaraGancheira->setValue(marcada ? e.vTaraCarretilha : 0);
        e.alterandoGancheira = true;
        const QPointer<QDialog> resumo = F_PesagemDesossaLeituraEtiqueta();
        if (resumo && resumo->isVisible()) {
            MostrarMensagem(QStringLiteral("Está iniciado a leitura de Etiquetas da Rastreabilidade!") + u'\r'
                                + QStringLiteral("Termine esse processo para poder alterar a gancheira!"),
                            25);
            j.cbGancheira->setChecked(!marcada);
        } else {
            j.SpinGancheira->setEnabled(marcada);
            if (!marcada)
                j.SpinGancheira->setValue(1);
        }
        e.alterandoGancheira = false;
    }
    mostrarTaraELiquido(false);
}

void TaraEstacao::SpeedButton2Click(bool peloBotao)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    desligarPesagem();
    if (recipienteEmUso())
        j.cmbRecipienteIndustrial->setFocus(Qt::OtherFocusReason);
    else if (j.estado().tara_fixa && peloBotao)
        informar(QStringLiteral("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
    else
        j.NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TaraEstacao::recusarTaraNegativa(const QString &texto)
{
    mensagemUmaLinha(texto, 20);
    m_janela.TocarSom(1);
    m_janela.estado().v_erro = true;
}

void TaraEstacao::NumEdit1Exit()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    if (j.NumEdit1->Value() < 0) {
        recusarTaraNegativa(QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
        if (j.NumEdit1->isEnabled())
            j.NumEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (j.DBLookupComboBox1->isEnabled())
        j.Edit3->setFocus(Qt::OtherFocusReason);
    mostrarTaraELiquido(true);
}

void TaraEstacao::edtTaraGancheiraExit()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    if (j.edtTaraGancheira->Value() < 0) {
        recusarTaraNegativa(QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"));
        if (j.edtTaraGancheira->isEnabled() && visivel(j.edtTaraGancheira))
            j.edtTaraGancheira->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (recipienteEmUso())
        return;
    j.Label19->setText(legendaTotal());
    bool ok = false;
    const double bruto = j.Label8->text().toDouble(&ok);
    const double liquido = (ok ? bruto : 0) - totalTara();
    j.Label22->setText(formataMascara(liquido, 3, false, 4));
    j.Edit2->setValue(liquido);
}

void TaraEstacao::chkBalancimClick()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    if (j.chkBalancim->isChecked()) {
        j.edtTaraBalancim->setVisible(true);
        if (j.Edit3->text().trimmed().isEmpty()) {
            MostrarMensagem(QStringLiteral("É Necessário informar o produto!"), 18);
            j.chkBalancim->setChecked(false);
        } else if (e.vTaraBalancim <= 0) {
            MostrarMensagem(QStringLiteral("Produto não possui tara balancim cadastrada!"), 18);
            j.chkBalancim->setChecked(false);
        } else {
            j.edtTaraBalancim->setValue(e.vTaraBalancim);
        }
    }
    if (!j.chkBalancim->isChecked()) {
        j.edtTaraBalancim->setValue(0);
        j.edtTaraBalancim->setVisible(false);
    }
    mostrarTaraELiquido(false);
}

void TaraEstacao::aplicaTarasProduto(const Query &produto)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    if (!recipienteEmUso()) {
        if (visivel(j.NumEdit1)) {
            const double carretilha = comoReal(produto.value(QStringLiteral("TARA_CARRETILHA")));
            if (carretilha > 0)
                j.NumEdit1->setValue(carretilha);
            else if (e.tara_fixa)
                j.NumEdit1->setValue(ValorParametroPCP(QStringLiteral("TARA_CARRETILHA")));
            e.vTaraCarretilha = j.NumEdit1->Value();
        }
        e.vTaraBalancim = comoReal(produto.value(QStringLiteral("TARA_BALANCIM")));
        chkBalancimClick();
        if (visivel(j.edtTaraGancheira)) {
            const double gancheira = comoReal(produto.value(QStringLiteral("TARA_GANCHEIRA")));
            if (gancheira > 0)
                j.edtTaraGancheira->setValue(gancheira);
            else if (e.tara_fixa)
                j.edtTaraGancheira->setValue(ValorParametroPCP(QStringLiteral("TARA_GANCHEIRA")));
        }
    }
    mostrarTaraELiquido(true);
    bool ok = false;
    const double liquido = j.Label22->text().toDouble(&ok);
    j.Edit2->setValue(ok ? liquido : 0);
    guardaTarasEmVigor();
}

} // namespace entrada
