// Where a value lands in a Zebra label decides how it must be written to
// stay data.
#include "labels/DadoZpl.h"
#include "module/db/Erros.h"

#include <gtest/gtest.h>

using namespace entrada;

TEST(DadoZpl, EscapaOndeCaiOuRecusa)
{
    struct Caso {
        const char *anterior;
        const char *valor;
        const char *esperado; // nullptr: refused
    };
    const Caso casos[] = {
        // ^FH: the indicator and the byte in hexadecimal.
        {"^XA^FO1,1^FH^FD", "A^FS~JA_b", "A_5EFS_7EJA_5Fb"},
        {"^XA^FO1,1^FH\\^FDx", "a\\b^", "a\\5Cb\\5E"},
        {"^xa^fo1,1^fh^fd", "^", "_5E"},
        // a plain field takes what holds no prefix, as it is
        {"^XA^FO1,1^FD", "Coxão_1>", "Coxão_1>"},
        {"^XA^FO1,1^FD", "A^FS", nullptr},
        {"^XA^FO1,1^FD", "~JA", nullptr},
        // the field ended: ^FH belonged to the previous one
        {"^XA^FH^FDa^FS^FO1,1^FD", "^", nullptr},
        // Code 128 in its normal mode: its own escapes, with or without ^FH
        {"^XA^BY2^BCN,100,Y,N,N^FD", ">^~_", ">0><>=_"},
        {"^XA^BCN,100^FH^FD", "_^", "_5F><"},
        {"^XA^BCN,100,Y,N,N,A^FH^FD", ">", ">"},
        {"^XA^BCN,100,Y,N,N,A^FD", "^", nullptr},
        // inside a command's parameters no prefix can be placed
        {"^XA^FO", "20,20", "20,20"},
        {"^XA^FO", "20^FS", nullptr},
        {"^XA^FDx^FS", "~HS", nullptr},
    };
    for (const Caso &c : casos) {
        const QString anterior = QString::fromUtf8(c.anterior);
        const QString valor = QString::fromUtf8(c.valor);
        if (c.esperado) {
            EXPECT_EQ(dadoNaEtiquetaZpl(anterior, valor, QStringLiteral("NOME"), 7), QString::fromUtf8(c.esperado))
                << c.anterior << " + " << c.valor;
        } else {
            try {
                dadoNaEtiquetaZpl(anterior, valor, QStringLiteral("NOME"), 7);
                ADD_FAILURE() << c.anterior << " + " << c.valor << " was placed";
            } catch (const ErroModulo &e) {
                EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O valor do campo NOME do Layout Etiqueta (7) ")))
                    << e.mensagem().toStdString();
            }
        }
    }
    EXPECT_TRUE(ehEtiquetaZpl(u"\r\n^xa^FDa^FS^XZ"));
    EXPECT_FALSE(ehEtiquetaZpl(u"N\r\nA50,0,0,1,1,1,N,\"x\"\r\nP1"));
}
