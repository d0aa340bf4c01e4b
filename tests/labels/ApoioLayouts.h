/*
 * Test fixture for label layouts, built on the database test with the demo plant turned on. SetUp
 * runs the base SetUp and then swaps the ClientName and TMPDIR environment variables for the
 * test's own values. TearDown puts both back before the base TearDown, the reverse order. Tests
 * build record layouts with criarLayout (a header row, record rows and field rows) or template
 * layouts with criarModelo (label text per printer resolution). They set the resolution with
 * resolucao and read single values back with valor.
 */
#pragma once

#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "support/BancoTeste.h"
#include "support/MensagensRoteirizadas.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <vector>

namespace entrada::teste {

// A demo plant of its own, seen from the demo station (DESOSSA01), with
// label layouts written by each test (numbers from 100 on) and every
// message answered and recorded.
class Layouts : public TesteComBanco {
protected:
    bool comDemo() const override { return true; }

    void SetUp() override
    {
        TesteComBanco::SetUp();
        // Saved so TearDown can put it back; from here on the code under test sees DESOSSA01 as
        // the station.
        m_clientName = qgetenv("ClientName");
        qputenv("ClientName", "DESOSSA01");
        // The label thread's temporary files land in a folder of the test.
        m_tmpdir = qgetenv("TMPDIR");
        // temporaria is a member, built before SetUp runs, so its folder already exists here.
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("ClientName", m_clientName);
        qputenv("TMPDIR", m_tmpdir);
        TesteComBanco::TearDown();
    }

    // One field of a record layout: its record's ORDEM and FIXO, then the
    // field's own columns.
    struct Campo {
        // The record's ORDEM, and the offset added to id * 100 to form the record's id; keep it
        // between 0 and 99 so the ids stay inside this layout's range.
        int registro;
        int fixo;
        // The tests use C for constant text and V for a column of the layout's query; conteudo is
        // then the text or the column name.
        QString tipo;
        QString conteudo;
        QString formato = {};
        QVariant tamanho = {};
        int elimina = 0;
    };

    // Record ids are id * 100 + registro, and field ids are id * 1000 + ordem, where ordem counts
    // every field from 1 in the given order. For layout 101 with fields in records 1, 1 and 2 this
    // gives records 10101 and 10102 and fields 101001 to 101003. Each field tries to insert its
    // record, and on conflict do nothing keeps only the first, so a record's first field decides
    // its FIXO.
    void criarLayout(qint64 id, const QString &sql, const std::vector<Campo> &campos, int ativo = 1)
    {
        database->exec(QStringLiteral("insert into kevra_ven.layout_exp (id_layout_exp, descricao, ativo, "
                                      "novo_layout, sql) values (:ID, :DESCRICAO, :ATIVO, 0, :SQL)"),
                       {{QStringLiteral("ID"), id},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("LAYOUT %1").arg(id)},
                        {QStringLiteral("ATIVO"), ativo},
                        {QStringLiteral("SQL"), sql}});
        int ordem = 0;
        for (const Campo &c : campos) {
            const qint64 registro = id * 100 + c.registro;
            database->exec(QStringLiteral("insert into kevra_ven.layout_exp_registro (id_layout_exp_registro, "
                                          "id_layout_exp, ordem, fixo) values (:R, :ID, :ORDEM, :FIXO) "
                                          "on conflict do nothing"),
                           {{QStringLiteral("R"), registro},
                            {QStringLiteral("ID"), id},
                            {QStringLiteral("ORDEM"), c.registro},
                            {QStringLiteral("FIXO"), c.fixo}});
            // Incremented first so the first field gets ORDEM 1; more than 999 fields would spill
            // into the next layout's field ids.
            ++ordem;
            database->exec(QStringLiteral("insert into kevra_ven.layout_exp_campo (id_layout_exp_campo, "
                                          "id_layout_exp, id_layout_exp_registro, ordem, tipo, conteudo, formato, "
                                          "tamanho, elimina_espaco_vazio) values (:C, :ID, :R, :ORDEM, :TIPO, "
                                          ":CONTEUDO, :FORMATO, :TAMANHO, :ELIMINA)"),
                           {{QStringLiteral("C"), id * 1000 + ordem},
                            {QStringLiteral("ID"), id},
                            {QStringLiteral("R"), registro},
                            {QStringLiteral("ORDEM"), ordem},
                            {QStringLiteral("TIPO"), c.tipo},
                            {QStringLiteral("CONTEUDO"), c.conteudo},
                            {QStringLiteral("FORMATO"), c.formato},
                            {QStringLiteral("TAMANHO"), c.tamanho},
                            {QStringLiteral("ELIMINA"), c.elimina}});
        }
    }

    // novo_layout 1 marks a template layout: no record or field rows, only the label text for 203,
    // 300 and 600 dpi, always active.
    void criarModelo(qint64 id, const QString &sql, const QString &t203, const QString &t300 = {},
                     const QString &t600 = {})
    {
        database->exec(QStringLiteral("insert into kevra_ven.layout_exp (id_layout_exp, descricao, ativo, "
                                      "novo_layout, sql, layout_etiqueta, layout_etiqueta_300dpi, "
                                      "layout_etiqueta_600dpi) values (:ID, :DESCRICAO, 1, 1, :SQL, :T203, :T300, "
                                      ":T600)"),
                       {{QStringLiteral("ID"), id},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("MODELO %1").arg(id)},
                        {QStringLiteral("SQL"), sql},
                        {QStringLiteral("T203"), t203},
                        {QStringLiteral("T300"), t300},
                        {QStringLiteral("T600"), t600}});
    }

    // The demo station's printer resolution (null: none given).
    void resolucao(const QVariant &codigo)
    {
        // Only the parameter row with id 1 changes; the template tests read 1, 2 and 3 as 203, 300
        // and 600 dpi.
        database->exec(QStringLiteral("update kevra_pcp.parametro_balanca set resolucao_impressora_zebra = :R "
                                      "where id_parametro_balanca = 1"),
                       {{QStringLiteral("R"), codigo}});
    }

    QVariant valor(const QString &sql)
    {
        const Resultado r = database->exec(sql);
        // An empty result gives an invalid QVariant; otherwise the first column of the first row.
        return r.isEmpty() ? QVariant() : r.value(0, 0);
    }

    // Records each message shown; tests read mostradas() to check its text, font size and buttons.
    MensagensRoteirizadas mensagens;
    QTemporaryDir temporaria;

private:
    QByteArray m_clientName;
    QByteArray m_tmpdir;
};

} // namespace entrada::teste
