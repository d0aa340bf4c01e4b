#pragma once

#include <QString>

class QWidget;

namespace entrada {

class TF_PesagemDesossaDetalhe;

// The station's entry modes and the weighing's state: applying a mode with
// its configuration checks, opening and closing the weighing (F1), the
// scale switch, manual weighing inside a reader mode, the typed weight and
// quantity, and the scale file read while the switch is on.
class FormaEntradaEstacao {
public:
    explicit FormaEntradaEstacao(TF_PesagemDesossaDetalhe &janela);

    static const QString &LegendaAbrir();
    static const QString &LegendaEncerrar();

    // "Terminal: ... É necessário configurar ..." when the mode needs a
    // scale or reader the station's parameters do not name.
    bool configuracaoEstacaoOk(int modo);
    // The mode chosen in cxRadioGroup1, applied to the whole window.
    void cxRadioGroup1Click();

    // F1: opens the weighing, or closes it.
    void SpeedButton10Click();
    void fecharPesagem();
    // The weighing off: the switch off, F1 back to "F1-&Abrir", no frames taken.
    void desligarPesagem();
    // F2, F3, F4, F6, F11: the weighing off, then the focus to a field.
    void desligarEFocar(QWidget *campo);
    bool pesagemAberta() const;
    void definirLegendaF1(bool aberta);

    // The switch: changing its state runs b_LigaOn or b_LigaOff.
    void ligarBalanca(bool ligado);
    void b_LigaOn();
    void b_LigaOff();

    void ChkPesagemManualClick();
    void aplicarPesagemManual();
    void Edit2Exit();
    void nEdtQtdManualExit();

    // Timer2, while the switch is on with a scale file: its newest reading.
    void lerArquivoBalanca();

private:
    TF_PesagemDesossaDetalhe &m_janela;
};

} // namespace entrada
