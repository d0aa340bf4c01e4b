// PORT.INI, shared by the GRF port and the station's printer-port dialog.
#include "ApoioImpressao.h"
#include "labels/ArquivoPortaIni.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

namespace {
const QString kSecao = QStringLiteral("F_PesagemQuarteioImpressora");
const QString kChave = QStringLiteral("PORT");
} // namespace

// Each window's choice survives the other's: the GRF line stays first and
// alone without a line end, the station's entry after it.
TEST(ArquivoPortaIni, EscolhasDaEstacaoEDoGrfNaoSeApagam)
{
    PastaCorrente pasta;
    ArquivoPortaIni ini;
    EXPECT_FALSE(ini.existe());
    ini.gravarPortaGrf(QStringLiteral("GENERIC"));
    EXPECT_EQ(lerArquivo(pasta.caminho(QStringLiteral("PORT.INI"))), "[PORTA] GENERIC");

    ini.gravarValor(kSecao, kChave, QStringLiteral("127.0.0.1:9100"));
    ini.gravarPortaGrf(QStringLiteral("/dev/usb/lp0"));
    ini.gravarValor(kSecao, kChave, QStringLiteral("10.1.1.9:9100"));
    EXPECT_EQ(ini.portaGrf(), QStringLiteral("/dev/usb/lp0"));
    EXPECT_EQ(ini.valor(kSecao, kChave, QStringLiteral("PRN")), QStringLiteral("10.1.1.9:9100"));
    EXPECT_EQ(lerArquivo(ini.caminho()), "[PORTA] /dev/usb/lp0\r\n[F_PesagemQuarteioImpressora]\r\nPORT=10.1.1.9:9100\r\n");
}

// The GRF line is read only where it is: a file the station's dialog wrote
// first (as the INI library writes it), or a first line too short, gives no
// GRF port; writing the GRF port keeps the station's entry.
TEST(ArquivoPortaIni, LinhaGrfSoQuandoComecaComPorta)
{
    PastaCorrente pasta;
    {
        QSettings s(ArquivoPortaIni::caminhoPadrao(), QSettings::IniFormat);
        s.setValue(kSecao + u'/' + kChave, QStringLiteral("TSPRN"));
    }
    ArquivoPortaIni ini;
    EXPECT_EQ(ini.portaGrf(), QString());
    EXPECT_EQ(ini.valor(kSecao, kChave), QStringLiteral("TSPRN"));
    ini.gravarPortaGrf(QStringLiteral("LPT1"));
    EXPECT_EQ(ini.portaGrf(), QStringLiteral("LPT1"));
    EXPECT_EQ(ini.valor(kSecao, kChave), QStringLiteral("TSPRN"));

    for (const QByteArray &curta : {QByteArray("[PORTA]"), QByteArray("[PORTA]  \r\nx"), QByteArray("PORTA LPT1")}) {
        gravarArquivo(ini.caminho(), curta);
        EXPECT_EQ(ini.portaGrf(), QString()) << curta.toStdString();
    }
}
