// The module's language reaches every window with captions: the order list,
// the station (its commands included), the login, the label windows and the
// serial port dialog, also while they are open. Messages stay Portuguese.
#include "ApoioEstacao.h"

#include "devices/DialogoPortaSerial.h"
#include "devices/PortaSerial.h"
#include "forms/TDBGrid.h"
#include "forms/TF_Preview.h"
#include "forms/TF_ProcessarContabilizacaoInconsistencia.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels/TF_UltimaEtiqueta.h"
#include "labels/TF_PortaImpressao.h"
#include "module/Idioma.h"
#include "production/GradeOrdens.h"
#include "production/TF_PesagemDesossa.h"
#include "production/estacao/ResumoLeituraEtiqueta.h"
#include "production/estacao/TF_MensagensPesagemDesossa.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"
#include "stops/TF_ControleParadaProducao.h"
#include "stops/TF_VerificaSenha.h"
#include "stops/TF_LoginLiberacaoPesagemDesossa.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QSet>
#include <QToolButton>
#include <QTranslator>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;

namespace {

// One row of expected captions for one language: idioma is the number given to setActiveLanguage,
// and each text field is the UTF-8 caption one widget must show in that language.
struct Legendas {
    int idioma;
    const char *estacao, *f2, *f10, *dicaImpressora, *pesoConfirmado, *colunaEtiqueta, *f1Aberta;
    const char *lista, *iniciar, *colunaAbate, *bandaQuantidade;
    const char *login, *portaImpressao, *portaSerial, *paridadeNenhuma;
};

// Rows run 2, 3, 1, so the loop in JanelasSeguemOIdiomaMesmoAbertas ends in language 1; the check
// after that loop, F1-&Abrir, relies on this.
const Legendas kLegendas[] = {
    {2, "Detalles Entrada Producción", "F2-P&roducto", "F10-Úl&tima", "Puerto de la impresora", "¡Peso Confirmado!",
     "Etiqueta Trazabilidad", "F1-Ce&rrar", "Entrada Producción", "I&niciar", "Fecha Faena", "Cantidad",
     "Login para Liberación", "Puerto de Impresión", "Configuración del Puerto Serie", "Ninguna"},
    {3, "Production Entry Details", "F2-P&roduct", "F10-&Last", "Printer port", "Weight Confirmed!",
     "Traceability Label", "F1-Clos&e", "Production Entry", "&Start", "Slaughter Date", "Quantity", "Release Login",
     "Print Port", "Serial Port Settings", "None"},
    {1, "Detalhes Entrada Produção", "F2-P&roduto", "F10-&Ultima", "Porta da impressora", "Peso Confirmado!",
     "Etiqueta Rastreabilidade", "F1-E&ncerrar", "Entrada Produção", "I&niciar", "Data Abate", "Quantidade",
     "Login para Liberação", "Porta Impressão", "Configuração da Porta Serial", "Nenhum"},
};

// Reads the display text of a horizontal header section, the caption the grid shows above that
// column.
QString cabecalho(const QAbstractItemModel *modelo, int coluna)
{
    return modelo->headerData(coluna, Qt::Horizontal).toString();
}

// Returns the text of the first QLabel whose parent widget is named GradeOrdensBandas, or an empty
// string when there is none, so a missing band fails the comparison instead of crashing.
QString banda(GradeOrdens *grade)
{
    for (QLabel *l : grade->findChildren<QLabel *>())
        if (l->parentWidget()->objectName() == QLatin1String("GradeOrdensBandas"))
            return l->text();
    return {};
}

// Hears every caption of the module that no catalogue translates: installed
// before the catalogues, it is the last one asked.
class LegendasSemTraducao : public QTranslator {
public:
    // Installing in the constructor and removing in the destructor ties the listening to this
    // object's scope inside one test.
    LegendasSemTraducao() { QCoreApplication::installTranslator(this); }
    ~LegendasSemTraducao() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    // Returning an empty string gives no translation, so the caption keeps its source text; a
    // lookup reaches this translator only after every translator installed later has had its turn.
    QString translate(const char *contexto, const char *fonte, const char *, int) const override
    {
        // Only non-empty sources in contexts starting with "entrada::" count, so Qt's own captions
        // are ignored; the set keeps a caption asked twice only once, as "context: source".
        if (contexto && fonte && *fonte && QByteArray(contexto).startsWith("entrada::"))
            faltantes.insert(QString::fromUtf8(contexto) + QStringLiteral(": ") + QString::fromUtf8(fonte));
        return {};
    }
    // Mutable because translate is const and still has to record each miss.
    mutable QSet<QString> faltantes;
};

} // namespace

// Every window of the module, in Spanish and in English: each caption it
// sets has an entry in its catalogue.
TEST_F(EstacaoTeste, TodaLegendaTemTraducao)
{
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    // With the weighing open, the station also asks for its open-state captions, such as the F1
    // close command, so they are checked too.
    j.estacao().modelo.setPesagemAberta(true);
    TF_PesagemDesossa lista;
    TF_LoginLiberacaoPesagemDesossa login;
    TF_PortaImpressao portaImpressao;
    PortaSerial serial;
    DialogoPortaSerial portaSerial(serial);
    TF_PesagemDesossaLeituraEtiqueta resumo(j.estacao().etiquetasLidas);
    TF_UltimaEtiqueta ultimaEtiqueta;
    TF_ControleParadaProducao parada;
    TF_MensagensPesagemDesossa recusa;
    TF_PesagemQuarteioImpressora impressora;
    TF_ImpressaoEtiquetaInternaGRF grf;
    TF_VerificaSenha senha;
    TF_Preview previa;
    TF_ProcessarContabilizacaoInconsistencia inconsistencias;

    // Created after the windows, so captions asked for during construction, in language 1, are not
    // recorded; only lookups caused by the switches below are.
    LegendasSemTraducao semTraducao;
    TsiLangDispatcher idioma;
    // Only 2 and 3 are checked; language 1 is the one the captions are written in.
    for (int l : {2, 3}) {
        idioma.setActiveLanguage(l);
        // Delivers the posted language-change events, so every window has retranslated before the
        // misses are read.
        QCoreApplication::processEvents();
        // Copied and sorted so the failure message lists the missing captions in a stable order.
        QStringList faltantes(semTraducao.faltantes.begin(), semTraducao.faltantes.end());
        faltantes.sort();
        EXPECT_TRUE(faltantes.isEmpty()) << "language " << l << ":\n" << faltantes.join(u'\n').toStdString();
        // Cleared so each language reports only its own misses.
        semTraducao.faltantes.clear();
    }
    idioma.setActiveLanguage(1);
    j.estacao().modelo.setPesagemAberta(false);
}

TEST_F(EstacaoTeste, JanelasSeguemOIdiomaMesmoAbertas)
{
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    TF_PesagemDesossa lista;
    TF_LoginLiberacaoPesagemDesossa login;
    TF_PortaImpressao portaImpressao;
    PortaSerial serial;
    // No parity selected, so the parity combo shows the None entry checked for each language.
    serial.setParidade(QSerialPort::NoParity);
    DialogoPortaSerial portaSerial(serial);
    TsiLangDispatcher idioma;

    for (const Legendas &l : kLegendas) {
        SCOPED_TRACE(l.idioma);
        // Closing before the switch and opening after it makes the open-state captions be set
        // under the new language, not merely retranslated.
        j.estacao().modelo.setPesagemAberta(false);
        idioma.setActiveLanguage(l.idioma);
        QCoreApplication::processEvents();
        // A caption the station sets later comes in the language too.
        j.estacao().modelo.setPesagemAberta(true);

        EXPECT_EQ(j.windowTitle(), QString::fromUtf8(l.estacao));
        EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton9")->text(), QString::fromUtf8(l.f2));
        EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton11")->text(), QString::fromUtf8(l.f10)) << "a command without its unit";
        EXPECT_EQ(ctl<QToolButton>(j, "b_Impressora")->toolTip(), QString::fromUtf8(l.dicaImpressora));
        EXPECT_EQ(ctl<QLabel>(j, "Label28")->text(), QString::fromUtf8(l.pesoConfirmado));
        EXPECT_EQ(cabecalho(ctl<TDBGrid>(j, "DBGrid1")->model(), 8), QString::fromUtf8(l.colunaEtiqueta));
        EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QString::fromUtf8(l.f1Aberta));

        EXPECT_EQ(lista.windowTitle(), QString::fromUtf8(l.lista));
        EXPECT_EQ(lista.btnIniciar->text(), QString::fromUtf8(l.iniciar));
        // The column is found by its field, so the check does not depend on column order.
        EXPECT_EQ(cabecalho(lista.Grade->modelo(), lista.Grade->modelo()->colunaDoCampo(QStringLiteral("DATA_ABATE"))),
                  QString::fromUtf8(l.colunaAbate));
        EXPECT_EQ(banda(lista.Grade), QString::fromUtf8(l.bandaQuantidade));

        EXPECT_EQ(login.windowTitle(), QString::fromUtf8(l.login));
        EXPECT_EQ(portaImpressao.windowTitle(), QString::fromUtf8(l.portaImpressao));
        EXPECT_EQ(portaSerial.windowTitle(), QString::fromUtf8(l.portaSerial));
        EXPECT_EQ(portaSerial.cmbParidade->currentText(), QString::fromUtf8(l.paridadeNenhuma));
    }
    j.estacao().modelo.setPesagemAberta(false);
    // The loop ended in language 1, and with the weighing closed the F1 command goes back to its
    // opening caption.
    EXPECT_EQ(ctl<QToolButton>(j, "SpeedButton10")->text(), QStringLiteral("F1-&Abrir"));
}

// The windows speak the operator's language; what the code says to him stays
// as it is written.
TEST_F(EstacaoTeste, MensagensFicamEmPortugues)
{
    TsiLangDispatcher idioma;
    idioma.setActiveLanguage(3);
    TF_PesagemDesossa lista;
    {
        // Blocks the date edit's signals only while the date is moved two days ahead, so no
        // handler reacts before VerificaData is called.
        const QSignalBlocker bloqueio(lista.AdrockDateTimeEdit1);
        lista.AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(2));
    }
    EXPECT_FALSE(lista.VerificaData());
    // The refusal text stays in Portuguese although English is active.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Data ordem não pode ser maior que a atual !")});
    idioma.setActiveLanguage(1);
}
