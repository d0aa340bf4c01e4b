/*
 * Reads a libpq result once into DadosResultado: column names, made unique in upper case, their
 * type oids, each cell as a typed value, and the server's text for numeric columns. Resultado
 * wraps that data in a shared const pointer, so copies share the rows. Its lookups by name go
 * through the upper-cased index, and its value accessors throw ErroModulo for a row or column that
 * is not there.
 */
#include "module/db/Resultado.h"

#include "module/db/Erros.h"

#include <libpq-fe.h>

namespace entrada {

namespace {
constexpr unsigned int kOidNumeric = 1700;
} // namespace

DadosResultado DadosResultado::ler(const PGresult *resultado, Inteiros inteiros)
{
    DadosResultado r;
    // This is read before the status check, so a command without rows still reports its count;
    // libpq gives an empty string when there is none, which parses as 0.
    r.afetadas = QByteArray(PQcmdTuples(const_cast<PGresult *>(resultado))).toLongLong();
    // A result without rows leaves no columns, so only afetadas is set.
    if (PQresultStatus(resultado) != PGRES_TUPLES_OK)
        return r;
    const int colunas = PQnfields(resultado);
    const int linhas = PQntuples(resultado);
    int numericas = 0;
    for (int j = 0; j < colunas; ++j) {
        QString nome = QString::fromUtf8(PQfname(resultado, j));
        // A name already taken (compared in upper case) becomes NAME_1,
        // NAME_2, ... in order, as the ERP's data access named them: record
        // layouts tell the fields of one line apart by it.
        if (r.indice.contains(nome.toUpper())) {
            const QString base = nome;
            // The loop tries suffixes until the upper-cased name is free: ID, id, ID become ID,
            // id_1, ID_2.
            for (int k = 1; r.indice.contains(nome.toUpper()); ++k)
                nome = base + u'_' + QString::number(k);
        }
        r.nomes.append(nome);
        r.nomesMaiusculos.append(nome.toUpper());
        r.indice.insert(nome.toUpper(), j);
        r.tipos.append(PQftype(resultado, j));
        // Numeric columns get consecutive slots in order: columns text, numeric, int, numeric map
        // to -1, 0, -1, 1.
        r.posicaoNumerica.append(PQftype(resultado, j) == kOidNumeric ? numericas++ : -1);
    }
    r.linhas.reserve(linhas);
    if (numericas > 0)
        r.textosNumericos.reserve(linhas);
    for (int i = 0; i < linhas; ++i) {
        QVector<QVariant> linha(colunas);
        QVector<QString> numeros(numericas);
        for (int j = 0; j < colunas; ++j) {
            // A null numeric cell leaves an empty string in its slot, which is what textoNumerico
            // returns for null.
            if (r.posicaoNumerica[j] >= 0 && !PQgetisnull(resultado, i, j))
                numeros[r.posicaoNumerica[j]] = QString::fromLatin1(PQgetvalue(resultado, i, j), PQgetlength(resultado, i, j));
            if (PQgetisnull(resultado, i, j)) {
                linha[j] = nuloDoTipo(r.tipos[j], inteiros);
                continue;
            }
            try {
                linha[j] = valorDoBanco(PQgetvalue(resultado, i, j), PQgetlength(resultado, i, j), r.tipos[j],
                                        inteiros);
            } catch (const ErroModulo &e) {
                // The conversion error is rethrown with the column's name added, so the failing
                // field can be told.
                throw ErroModulo(e.mensagem() + QStringLiteral(" (coluna %1)").arg(r.nomes[j]));
            }
        }
        r.linhas.append(std::move(linha));
        if (numericas > 0)
            r.textosNumericos.append(std::move(numeros));
    }
    return r;
}

Resultado::Resultado()
    : d(std::make_shared<const DadosResultado>())
{
}

Resultado::Resultado(DadosResultado dados)
    : d(std::make_shared<const DadosResultado>(std::move(dados)))
{
}

int Resultado::columnIndex(const QString &nome) const
{
    return d->indice.value(nome.toUpper(), -1);
}

QVariant Resultado::value(int linha, int coluna) const
{
    if (coluna < 0 || coluna >= columnCount())
        throw ErroModulo(QStringLiteral("Coluna %1 não existe no resultado.").arg(coluna));
    if (linha < 0 || linha >= rowCount())
        throw ErroModulo(QStringLiteral("Linha %1 não existe no resultado (%2 linhas).").arg(linha).arg(rowCount()));
    return d->linhas[linha][coluna];
}

QVariant Resultado::value(int linha, const QString &coluna) const
{
    const int j = columnIndex(coluna);
    if (j < 0)
        throw ErroModulo(QStringLiteral("Campo \"%1\" não encontrado.").arg(coluna));
    return value(linha, j);
}

QVariant Resultado::value(const QString &coluna) const
{
    // Row 0 goes through the bounds check, so an empty result throws.
    return value(0, coluna);
}

QString Resultado::textoNumerico(int linha, int coluna) const
{
    value(linha, coluna); // the same refusal for a cell that is not there
    // The row and column were already checked by value(), so the only refusal left is a column
    // that is not numeric.
    const int posicao = d->posicaoNumerica.value(coluna, -1);
    if (posicao < 0)
        throw ErroModulo(QStringLiteral("A coluna %1 não é numérica.").arg(columnName(coluna)));
    return d->textosNumericos[linha][posicao];
}

} // namespace entrada
