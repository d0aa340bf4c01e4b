#pragma once

#include "production/gravacao/GravacaoPeca.h"

#include <QObject>
#include <QString>

#include <vector>

namespace entrada {

// The labels gathered for one load before it is weighed: the pieces of a
// hook read label by label (later, a pallet's boxes or the labels of a
// reversal). The station owns it; a dialog may show it, but the rows, the
// count expected and how the operator left it live here, and the recording
// reads the rows from here.
//
// Its life: nothing gathered (`ativa()` false) until the first label is
// taken; then rows are added one by one until the operator accepts (OK) or
// cancels it; it ends (`encerrar`) with the recording that weighed it,
// stored or not, with a new mode or order, or at the next label after a
// cancel.
class ColecaoEtiquetas : public QObject {
    Q_OBJECT
public:
    // How the operator left it.
    enum class Resultado { Nenhum, OK, Cancela };

    explicit ColecaoEtiquetas(QObject *parent = nullptr);

    bool ativa() const { return m_ativa; }
    // Gathering and not cancelled: what it holds still counts.
    bool emAndamento() const { return m_ativa && m_resultado != Resultado::Cancela; }

    // Starts gathering (nothing when it already is).
    void iniciar();
    // Every row gone, the result back to none; says so when it was active.
    void encerrar();

    // The pieces the load holds.
    int esperadas() const { return m_esperadas; }
    void setEsperadas(int quantidade);

    const std::vector<PecaResumo> &linhas() const { return m_linhas; }
    int quantidadeLida() const { return int(m_linhas.size()); }
    int restantes() const { return m_esperadas - quantidadeLida(); }
    bool completa() const { return quantidadeLida() > 0 && quantidadeLida() >= m_esperadas; }
    bool contem(const QString &codbarEtiqueta) const;
    // Appends a row numbered after the last one (1, 2, ...).
    void acrescentar(PecaResumo linha);

    Resultado resultado() const { return m_resultado; }
    void concluir(Resultado resultado);

    // Whether whoever shows it should show it now (the station asks for it
    // while labels are still to be read, hides it once they are complete).
    bool exibida() const { return m_exibida; }
    void exibir(bool exibida);

Q_SIGNALS:
    void iniciada();
    // Rows or the count expected changed.
    void mudou();
    void concluida(Resultado resultado);
    void exibicaoMudou(bool exibida);
    void encerrada();

private:
    bool m_ativa = false;
    bool m_exibida = false;
    int m_esperadas = 0;
    std::vector<PecaResumo> m_linhas;
    Resultado m_resultado = Resultado::Nenhum;
};

} // namespace entrada
