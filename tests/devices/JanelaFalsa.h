/*
 * Records what the scale-reading code writes to the station window and answers its queries from
 * public fields that tests set directly. Each query returns its field, each display or setter call
 * stores into its field, and the confirm actions only count calls. `processarMensagens` does
 * nothing, so nothing runs between frames.
 */
#pragma once

#include "devices/LeituraBalanca.h"

namespace entrada::teste {

// The station window as far as the scale readings see it.
class JanelaFalsa : public entrada::VisaoPesagem {
public:
    // Starts at "0.0", so a test can tell that no frame was ever shown.
    QString bruto = QStringLiteral("0.0");
    QString liquido;
    CorPeso cor = CorPeso::Vermelho;
    // The tare legend text the reading parses for the net weight. With the default of -3.300, a
    // 12.5 gross gives a 9.200 net, and "abc" makes it unreadable.
    QString tara = QStringLiteral("-3.300");
    double balancim = 0, carretilha = 3.3, gancheira = 0;
    double registroAtual = 0;
    bool mensagem = false;
    int modo = feBalanca;
    bool automatica = false, manual = false, codigo = false;
    bool confirmaHabilitado = false;
    double edit2 = 0;
    // These counters are never reset by the class; tests zero them or rebuild the whole object
    // between cases.
    int confirmacoes = 0, confirmacoesBalanca = 0, cliquesCodigo = 0;

    void exibirPesoBruto(const QString &t) override { bruto = t; }
    void exibirPesoLiquido(const QString &t, CorPeso c) override { liquido = t; cor = c; }
    QString legendaTara() const override { return tara; }
    double taraBalancim() const override { return balancim; }
    double taraCarretilha() const override { return carretilha; }
    double taraGancheira() const override { return gancheira; }
    double pesoRegistroAtual() const override { return registroAtual; }
    bool mensagemVisivel() const override { return mensagem; }
    int formaEntrada() const override { return modo; }
    bool pesagemAutomatica() const override { return automatica; }
    bool pesagemManual() const override { return manual; }
    bool codigoManual() const override { return codigo; }
    // The counter goes up on every call whatever the flag, so a test can see that the flag was set
    // even when it was set to false.
    void marcarCodigoManual(bool m) override { codigo = m; ++cliquesCodigo; }
    void habilitarConfirma(bool h) override { confirmaHabilitado = h; }
    void definirPeso(double p) override { edit2 = p; }
    void pressionarConfirma() override { ++confirmacoes; }
    void confirmarPelaBalanca() override { ++confirmacoesBalanca; }
    void processarMensagens() override {}
};

} // namespace entrada::teste
