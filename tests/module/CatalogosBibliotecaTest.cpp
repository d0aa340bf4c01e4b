// The translation catalogues travel inside the library the ERP loads: the
// subsystems are static libraries, and their resources must not stay behind
// when the shared library is linked. This program links no subsystem of its
// own, so whatever catalogue it finds came with the library.
#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <dlfcn.h>
#include <gtest/gtest.h>

TEST(CatalogosBiblioteca, BibliotecaTrazOsCatalogosDeCadaSubsistema)
{
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/i18n/entrada_producao_es.qm")));
    void *biblioteca = dlopen(ENTRADA_BIBLIOTECA, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(biblioteca, nullptr) << dlerror();

    const struct {
        const char *catalogo, *contexto, *fonte, *traducao;
    } casos[] = {
        {"entrada_en", "entrada::TF_Single_Form5", "&Sair", "E&xit"},
        {"entrada_producao_en", "entrada::TF_PesagemDesossa", "Entrada Produção", "Production Entry"},
        {"entrada_producao_es", "entrada::ComandosEstacao", "F2-P&roduto", "F2-P&roducto"},
        {"entrada_paradas_en", "entrada::TF_LoginLiberacaoPesagemDesossa", "Login para Liberação", "Release Login"},
        {"entrada_etiquetas_es", "entrada::TF_PortaImpressao", "Porta Impressão", "Puerto de Impresión"},
        {"entrada_dispositivos_en", "entrada::DialogoPortaSerial", "Paridade", "Parity"},
    };
    for (const auto &c : casos) {
        QTranslator t;
        ASSERT_TRUE(t.load(QString::fromUtf8(c.catalogo), QStringLiteral(":/i18n"))) << c.catalogo;
        EXPECT_EQ(t.translate(c.contexto, c.fonte), QString::fromUtf8(c.traducao)) << c.catalogo;
    }
}
