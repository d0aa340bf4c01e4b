#pragma once

#include "module/db/Resultado.h"
#include "module/db/SqlParametros.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace entrada {

class Database;

// Label layouts (KEVRA_VEN.LAYOUT_EXP). A record layout is a list of
// records, each a list of fields (constants, or columns of the layout's own
// SQL); the engine turns the fields into one statement that formats and pads
// every value on the server, and writes one line per record. A template
// layout (NOVO_LAYOUT = 1) holds the whole printer text with <<COLUMN>>
// placeholders (EtiquetaZPL.h).

// One field of a record layout, with its record's ORDEM and FIXO.
struct CampoLayout {
    qint64 ordemRegistro = 0;
    bool fixo = false;          // FIXO = 1: every field padded to its size
    QString tipo;               // "V" a column, "U" a column of hexadecimal UTF-16, else a constant
    QString conteudo;           // the constant, or the column's name
    QString formato;            // TO_CHAR's mask for numbers and dates
    QVariant tamanho;           // width in a fixed-width record
    bool eliminaEspacoVazio = false;
};

struct LayoutEtiqueta {
    qint64 id = 0;
    QString descricao;
    QString sql;
    bool ativo = true;          // ATIVO other than 0
    bool modelo = false;        // NOVO_LAYOUT = 1
    std::vector<CampoLayout> campos; // record ORDEM, then field ORDEM
};

// The layout and its fields, in one statement; nullopt when there is no
// layout of that number.
std::optional<LayoutEtiqueta> lerLayoutEtiqueta(Database &banco, qint64 idLayout);

// The messages every printing path shares for a layout that cannot print.
namespace MensagensLayout {
QString naoLocalizado(qint64 idLayout);
QString sqlVazio(qint64 idLayout);
QString campoInexistente(const QString &campo, qint64 idLayout);
} // namespace MensagensLayout

// Who prints. The station ignores ELIMINA_ESPACO_VAZIO and prints a "U"
// field as a constant; the label thread trims those fields and decodes "U"
// columns (which send the label straight to the printer).
enum class VarianteImpressao { Estacao, Thread };

// How a source column is formatted: as a number, a date-time or text; any
// other type gives no output column.
enum class TipoColunaLayout { Numero, DataHora, Texto, Outro };
TipoColunaLayout tipoColunaLayout(unsigned int tipoOid);

// The columns of the layout's SQL, found by name without regard to letter
// case (the server folds unquoted names to lower case, the layouts name
// them in upper case as the ERP always did); the exact spelling wins when
// two differ only in case.
class ColunasOrigem {
public:
    ColunasOrigem() = default;
    explicit ColunasOrigem(const Resultado &resultado);

    struct Coluna {
        QString nome; // as the server spelled it: what is quoted back into SQL
        TipoColunaLayout tipo = TipoColunaLayout::Outro;
    };
    const Coluna *procurar(const QString &nome) const;

private:
    std::vector<Coluna> m_colunas;
};

// Opens the layout's SQL with its parameters only to learn its columns
// (wrapped, no row fetched).
ColunasOrigem abrirColunasOrigem(Database &banco, const QString &sqlLayout, const Parametros &parametros);

// The column expression of one field: its base (the constant as a literal;
// TO_CHAR of a number with its mask and the decimal comma; TO_CHAR of a
// date-time with its mask; a text column as it is), trimmed (thread,
// ELIMINA_ESPACO_VAZIO) or padded to its size (fixed-width record), named
// X + the record's ORDEM (X3UNICODE for a thread "U" field). A field that
// prints a value prints the value's plain text when it has no mask, and
// spaces in a fixed-width record when the value is null, so the fields after
// it keep their columns. A number in a fixed-width field comes back whole
// and is padded when the lines are made: a number is never cut, the label is
// refused instead. Empty `expressao`: the field adds no column. A variable
// field naming no column of the SQL raises ErroModulo.
struct ColunaEtiqueta {
    QString expressao;
    bool unicode = false;
    QString campo;          // the column a variable field prints; empty for a constant (the layout's own text)
    int larguraNumero = -1; // a number in a fixed-width field: the size it must fit in
};
ColunaEtiqueta expressaoCampo(const CampoLayout &campo, const ColunasOrigem &colunas, VarianteImpressao variante,
                              qint64 idLayout);

// What each column of a record layout's statement holds, in column order:
// the fields that gave a column (acrescentarColuna), and the layout.
struct ColunasEtiqueta {
    qint64 idLayout = 0;
    std::vector<ColunaEtiqueta> colunas;
};

// Appends one column expression to the statement being built: after
// "SELECT " for the first, after a comma and a line break for the others.
// Returns whether the field was a thread "U" field. The column is also
// recorded in `colunas`, for the lines.
bool acrescentarColuna(QString &instrucao, const ColunaEtiqueta &coluna, ColunasEtiqueta &colunas);

// The finished statement: the columns over the layout's SQL, or one null
// column per row when no field gave a column.
QString fecharInstrucaoEtiqueta(const QString &colunas, const QString &sqlLayout);

// A value as a label prints it: a numeric column with every digit the
// database holds (its exact text, no trailing decimal zeros: 10^15 is
// "1000000000000000", never "1e+15"), anything else as textoDoValor.
QString textoValorEtiqueta(const Resultado &resultado, int linha, int coluna);

// The lines of a record layout's result: a line per group of columns (a
// name's group is its part before the first "_": X3, X3_1 and X3_2 make one
// line), trimmed of spaces and control characters at both ends. Each row is
// one label and starts a line of its own. The values of variable fields are
// data (a Zebra layout gets them escaped, DadoZpl.h); a number wider than
// its fixed-width field refuses the label (ErroModulo naming the field).
QStringList linhasEtiqueta(const Resultado &resultado, const ColunasEtiqueta &colunas);
// The label sent straight to the printer: every value of every row in column
// order, with no separator, UNICODE columns decoded; values placed as data
// as above.
QString textoEnvioDireto(const Resultado &resultado, const ColunasEtiqueta &colunas);
// Trims spaces and control characters at both ends.
QString aparar(const QString &texto);
// The lines as they go to the printer: each ends with CR LF, the last one's
// left to the writer (EnviarImpressora ends the text with it).
QString juntarLinhasEtiqueta(const QStringList &linhas);

// Oracle's two-digit and four-digit round years, which PostgreSQL's TO_CHAR
// does not know, as the plain years it prints for current dates.
QString mascaraDataServidor(const QString &mascara);

} // namespace entrada
