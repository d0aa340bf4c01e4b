// Reading the scale file: the newest reading on its last line, whatever
// the writer's decimal comma, unit or line ends.
#include "devices/ArquivoBalanca.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace entrada;

TEST(ArquivoBalanca, PesoDaLinha)
{
    struct Caso {
        const char *linha;
        std::optional<double> peso;
    };
    const Caso casos[] = {
        {"98.350", 98.35},    {" 98,35 ", 98.35}, {"+98.35 kg", 98.35}, {"0", 0.0},      {"-1.200", -1.2},
        {"12KG", 12.0},       {"", std::nullopt}, {"abc", std::nullopt}, {"98.3.5", std::nullopt},
        {"9e3", std::nullopt}, {"98.35 lb", std::nullopt}, {"1,234.5", std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        const std::optional<double> p = pesoDaLinha(QString::fromLatin1(c.linha));
        ASSERT_EQ(p.has_value(), c.peso.has_value());
        if (p) {
            EXPECT_DOUBLE_EQ(*p, *c.peso);
        }
    }
}

TEST(ArquivoBalanca, UltimaLinhaDoArquivo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("balanca.txt"));
    EXPECT_FALSE(lerPesoArquivoBalanca(caminho).has_value()) << "no file yet";
    EXPECT_FALSE(lerPesoArquivoBalanca(QString()).has_value());

    const auto escrever = [&](const QByteArray &conteudo) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    };
    escrever("10.000\r\n20.500\r\n\r\n");
    EXPECT_EQ(lerPesoArquivoBalanca(caminho), 20.5);
    escrever("");
    EXPECT_FALSE(lerPesoArquivoBalanca(caminho).has_value());
    escrever("10.000\n20.5"); // the last reading half-written: still 20.5 is what is there
    EXPECT_EQ(lerPesoArquivoBalanca(caminho), 20.5);
    escrever("10.000\n2x");
    EXPECT_FALSE(lerPesoArquivoBalanca(caminho).has_value()) << "a garbled last line is no reading";

    // A file that grows forever is read from its end.
    QByteArray longo;
    for (int i = 0; i < 20000; ++i)
        longo += QByteArray::number(i) + "\n";
    longo += "77.125\n";
    escrever(longo);
    EXPECT_EQ(lerPesoArquivoBalanca(caminho), 77.125);
}
