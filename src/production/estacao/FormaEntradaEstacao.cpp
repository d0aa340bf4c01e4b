#include "production/estacao/FormaEntradaEstacao.h"

#include "devices/ArquivoBalanca.h"
#include "devices/Portas.h"
#include "forms/TNumEdit.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Valores.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace entrada {

FormaEntradaEstacao::FormaEntradaEstacao(TF_PesagemDesossaDetalhe &janela)
    : m_janela(janela)
{
}

const QString &FormaEntradaEstacao::LegendaAbrir()
{
    static const QString legenda = QStringLiteral("F1-&Abrir");
    return legenda;
}

const QString &FormaEntradaEstacao::LegendaEncerrar()
{
    static const QString legenda = QStringLiteral("F1-E&ncerrar");
    return legenda;
}

bool FormaEntradaEstacao::configuracaoEstacaoOk(int modo)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    const TParametrizacaoPeriferico &p = j.estado().parametroPeriferico;
    const QString terminal = QStringLiteral("Terminal: ") + j.contexto().NomeTerminal();
    if (p.PortaComunicacao.isEmpty() && p.balancaComunicacao == u"S"
        && !(modo == feManual || modo == feLeitor || p.TerminalSemPortaSerial != 0)) {
        mostrarErro(terminal + QStringLiteral(". É necessário configurar a porta da Balança em Parâmetros de Produção!!"));
        return false;
    }
    if (p.balancaIP.isEmpty() && p.balancaComunicacao == u"I" && !(modo == feManual || modo == feLeitor)) {
        mostrarErro(terminal + QStringLiteral(". É necessário configurar o IP da Balança em Parâmetros de Produção!!"));
        return false;
    }
    if (p.PortaComunicacaoLeitor.isEmpty() && (modo == feLeitor || modo == feLeitorEBalanca) && p.TipoLeitor != u"L") {
        mostrarErro(terminal + QStringLiteral(". É necessário configurar a porta do Leitor em Parâmetros de Produção!!"));
        return false;
    }
    return true;
}

void FormaEntradaEstacao::cxRadioGroup1Click()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    PerifericosEstacao &p = j.perifericos();
    const int modo = j.formaEntrada();

    // 1
    p.ExibeSelecaoBalanca();
    if (visivel(j.cmbBalanca))
        p.cmbBalancaClick(j.cmbBalanca);

    // 2
    if (j.dados().funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1) {
        const int leitor = j.dados().funcionario(QStringLiteral("PESAGEM_DESOSSA_LEITOR"));
        if (modo == feLeitorEBalanca && leitor == 1 && e.versaoControleEstoque == 1) {
            j.ChkPesagemManual->setVisible(true);
        } else if ((modo == feLeitorEBalanca && leitor == 0) || modo == feBalanca || modo == feLeitor) {
            j.ChkPesagemManual->setVisible(false);
            j.ChkPesagemManual->setChecked(false);
        }
    }

    // 3 to 12
    if (configuracaoEstacaoOk(modo)) {
        // 4
        j.Panel_Etiqueta->setVisible(false);
        j.CheckBox2->setChecked(false);
        e.verifica_forma_entrada = modo != feManual;
        // 5
        j.pnlQtdManual->setVisible(modo == feManual
                                 && j.dados().funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1);
        // 6
        const bool comBalanca = modo == feBalanca || modo == feLeitorEBalanca;
        j.Panel3->setVisible(comBalanca);
        j.cbGancheira->setEnabled(comBalanca);
        if (!comBalanca)
            j.cbGancheira->setChecked(false);

        // 7
        if (modo == feBalanca || modo == feManual || modo == feLeitorEBalanca) {
            j.ExibeEnderecamento();
            if (modo == feBalanca || modo == feManual) {
                j.BloqueiaLeitor();
                if (e.parametroPeriferico.TipoLeitor == u"S" && p.ComPortLeitor.conectado())
                    FechaPorta(&p.ComPortLeitor);
            }
            if (comBalanca) {
                if (!e.arquivo_balanca.isEmpty()) {
                    j.b_Liga->setVisible(true);
                } else {
                    j.b_Liga->setVisible(false);
                    p.qryBalanca().first();
                    p.ComDataPacketBalanca.setPorta(nullptr);
                    const qint32 item = p.qryBalanca().isOpen() && !p.qryBalanca().isEmpty()
                        ? qint32(p.qryBalanca().asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")))
                        : 0;
                    e.parametroPeriferico = CarregaParametrizacaoPeriferico(p.CodigoEmpresa, p.NomeTerminal, item);
                    if (e.parametroPeriferico.TerminalSemPortaSerial == 0) {
                        if (e.parametroPeriferico.TipoRotinaBalanca == u"G")
                            j.leitura().ConfiguraObjetoBalanca();
                        p.ConectaBalanca(e.parametroPeriferico);
                    }
                }
                e.Pesando = false;
            }
            if (modo == feLeitorEBalanca)
                j.Panel_Etiqueta->setVisible(true);
            else
                j.btnOp->setVisible(false);

            if (j.ordemCombo(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == u"L") {
                j.Edit3->setText(j.ordemCombo(QStringLiteral("CODIGO_PRODUTO")).toString().trimmed());
                j.identificacao().Edit3Exit();
                j.btnOp->setVisible(true);
            }

            j.SpeedButton10->setEnabled(modo == feBalanca);
            if (modo == feManual) {
                // No scale in this mode: its switch would only take the
                // typed weight's confirmation away.
                j.b_Liga->setVisible(false);
                j.Panel9->setVisible(false);
                j.SpeedButton10->setEnabled(true);
                definirLegendaF1(false);
                SpeedButton10Click();
                j.cbGancheira->setChecked(false);
            } else {
                j.Panel9->setVisible(true);
                definirLegendaF1(true);
                SpeedButton10Click();
                j.Edit2->setReadOnly(true);
                j.B_Confirma->setEnabled(j.ChkPesagemManual->isChecked() || e.parametroPeriferico.protocoloBalancaPrix == 1);
            }

            const bool taraEditavel = comBalanca && !e.tara_fixa;
            j.Label25->setEnabled(taraEditavel);
            j.NumEdit1->setEnabled(taraEditavel);
            j.edtTaraGancheira->setEnabled(taraEditavel);
        }

        // 8
        if (modo == feLeitor) {
            j.ExibeEnderecamento();
            j.Panel_Etiqueta->setVisible(true);
            j.CheckBox1->setEnabled(false);
            j.SpeedButton10->setEnabled(false);
            e.Pesando = false;
            j.Edit2->setReadOnly(true);
            j.Panel9->setVisible(false);
            j.b_Liga->setEnabled(false);
            ligarBalanca(false);
            p.AbreLeitorSerial();
            j.LiberaLeitor();
        }

        // 9
        if ((modo == feLeitor || modo == feLeitorEBalanca) && e.parametroPeriferico.TipoLeitor == u"L") {
            j.CheckBox2->setChecked(true);
            j.CheckBox2->setVisible(false);
            j.Panel_Etiqueta->setVisible(true);
        }

        // 10, 11
        j.B_Confirma->setEnabled(modo == feManual || j.ChkPesagemManual->isChecked()
                               || e.parametroPeriferico.protocoloBalancaPrix == 1);
        e.Nova_Pesagem = true;
    }

    // 13
    j.tara().habilitaPaineisTara(j.Edit3->text().trimmed());
    j.tara().SugereRecipiente();
    j.tara().setTaraRecipiente();
}

void FormaEntradaEstacao::SpeedButton10Click()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    if (!j.SpeedButton10->isEnabled())
        return;
    EstadoEstacao &e = j.estado();
    const int modo = j.formaEntrada();

    if (e.verifica_forma_entrada) {
        if (comoInteiro(e.utiliza_controle_producao) != 1) {
            if (j.ordemEncerrada()) {
                avisar(QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
                j.congelar();
                return;
            }
        } else if (j.contexto().dados) {
            // Production control may have stopped the order while the
            // station was open: weighing it is refused.
            const QVariant tabela = j.ordemCombo(QStringLiteral("ID_TABELA_PCP"));
            if (!tabela.isNull()
                && j.contexto().dados->situacaoTabelaPcpNoServidor(tabela) != QStringLiteral("Iniciada")) {
                avisar(QStringLiteral("A Ordem de Produção ") + textoDoValor(tabela)
                       + QStringLiteral(" não foi iniciada pelo Controle de Produção! "));
                j.congelar();
                return;
            }
        }
    }

    if (!pesagemAberta() && (modo == feBalanca || modo == feLeitorEBalanca)) {
        ligarBalanca(true);
        definirLegendaF1(true);
        e.Pesando = true;
        return;
    }
    fecharPesagem();
}

void FormaEntradaEstacao::fecharPesagem()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    const int modo = j.formaEntrada();
    ligarBalanca(false);
    definirLegendaF1(false);
    e.Pesando = false;
    const bool gancheira = modo == feBalanca || modo == feLeitorEBalanca
        || (modo == feManual && j.dados().funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1);
    j.cbGancheira->setEnabled(gancheira);
    j.SpinGancheira->setEnabled(gancheira && j.cbGancheira->isChecked());
    if (modo == feManual || j.ChkPesagemManual->isChecked()) {
        j.Edit2->setReadOnly(false);
        j.B_Confirma->setEnabled(true);
        j.SpeedButton10->setEnabled(false);
        j.Edit2->setFocus(Qt::OtherFocusReason);
        j.cbGancheira->setChecked(false);
    }
}

void FormaEntradaEstacao::desligarPesagem()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    ligarBalanca(false);
    definirLegendaF1(false);
    j.estado().Pesando = false;
}

void FormaEntradaEstacao::desligarEFocar(QWidget *campo)
{
    desligarPesagem();
    campo->setFocus(Qt::OtherFocusReason);
}

void FormaEntradaEstacao::ligarBalanca(bool ligado)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    if (j.m_ligado == ligado && j.b_Liga->isChecked() == ligado)
        return;
    j.m_ligado = ligado;
    {
        const QSignalBlocker bloqueio(j.b_Liga);
        j.b_Liga->setChecked(ligado);
    }
    ligado ? b_LigaOn() : b_LigaOff();
}

void FormaEntradaEstacao::b_LigaOn()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    if (!e.arquivo_balanca.isEmpty()) {
        j.Timer2->start();
        e.ligou = 1;
        e.contador = 0;
        e.nPeso1 = 1;
        e.nPeso2 = 2;
        e.nPeso3 = 3;
        e.xleu_peso1 = false;
        e.xleu_peso2 = true;
    }
    j.Edit2->setFocus(Qt::OtherFocusReason);
    j.B_Confirma->setEnabled(j.ChkPesagemManual->isChecked() || e.parametroPeriferico.protocoloBalancaPrix == 1);
    if (!e.arquivo_balanca.isEmpty() && QFile::exists(e.arquivo_balanca))
        QFile::remove(e.arquivo_balanca);
}

void FormaEntradaEstacao::b_LigaOff()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    j.Timer2->stop();
    const double tara = j.tara().totalTara();
    j.Edit2->setValue(-tara);
    j.Label8->setText(QStringLiteral("0.000"));
    j.Label22->setText(formataPeso(-tara));
    j.colorirPesoLiquido(CorPeso::Vermelho);
    j.B_Confirma->setEnabled(j.ChkPesagemManual->isChecked() || e.parametroPeriferico.protocoloBalancaPrix == 1);
    e.Nova_Pesagem = false;
}

void FormaEntradaEstacao::ChkPesagemManualClick()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    if (j.dados().funcionario(QStringLiteral("PESAGEM_DESOSSA_LEITOR")) != 1)
        return;
    aplicarPesagemManual();
}

void FormaEntradaEstacao::aplicarPesagemManual()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    const QSignalBlocker bloqueio(j.b_Liga);
    if (j.ChkPesagemManual->isChecked()) {
        j.Edit2->setReadOnly(false);
        j.B_Confirma->setEnabled(true);
        b_LigaOff();
        j.Panel9->setVisible(false);
        j.b_Liga->setChecked(false);
        j.m_ligado = false;
        e.Pesando = false;
    } else {
        j.Edit2->setReadOnly(true);
        j.b_Liga->setChecked(true);
        j.m_ligado = true;
        j.B_Confirma->setEnabled(false);
        b_LigaOn();
        j.Panel9->setVisible(true);
        e.Pesando = true;
    }
}

void FormaEntradaEstacao::Edit2Exit()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    if (!j.ChkPesagemManual->isChecked() || j.Edit2->Value() <= 0)
        return;
    j.B_ConfirmaClick(j.Edit2);
    if (!e.PermiteGravar)
        j.Edit2->setValue(numeroDoRotulo(j.Label19));
    if (e.leitor_usb) {
        j.Edit6->setEnabled(true);
        j.Edit6->setFocus(Qt::OtherFocusReason);
    }
    ChkPesagemManualClick();
}

void FormaEntradaEstacao::nEdtQtdManualExit()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    if (j.formaEntrada() == feManual && j.Edit2->Value() > 0 && j.nEdtQtdManual->Value() > 0)
        j.B_ConfirmaClick(j.nEdtQtdManual);
}

bool FormaEntradaEstacao::pesagemAberta() const
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    return j.SpeedButton10->text() == LegendaEncerrar();
}

void FormaEntradaEstacao::definirLegendaF1(bool aberta)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    j.SpeedButton10->setText(aberta ? LegendaEncerrar() : LegendaAbrir());
    j.SpeedButton10->setStyleSheet(aberta ? QStringLiteral("color: red") : QStringLiteral("color: green"));
}

void FormaEntradaEstacao::lerArquivoBalanca()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    if (!e.Pesando || e.arquivo_balanca.isEmpty())
        return;
    const std::optional<double> peso = lerPesoArquivoBalanca(e.arquivo_balanca);
    if (!peso)
        return;
    // The file says nothing of stability: a load is settled when three
    // readings in a row are the same.
    ++e.contador;
    e.nPeso3 = e.nPeso2;
    e.nPeso2 = e.nPeso1;
    e.nPeso1 = *peso;
    e.xleu_peso1 = true;
    const bool estavel = e.nPeso1 == e.nPeso2 && e.nPeso2 == e.nPeso3;
    j.leitura().pesoLido(*peso, estavel);
}

} // namespace entrada
