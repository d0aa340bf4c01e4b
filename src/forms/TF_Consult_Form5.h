#pragma once

#include "forms/TF_Single_Form5.h"

#include <memory>

class QPrintDialog;
class QPrinter;

namespace entrada {

class TDBGrid;

// A list window: find, details and print buttons (the chart one hidden),
// and ordering by a column title.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    ~TF_Consult_Form5() override;

    QToolButton *B_Localiza = nullptr;
    QToolButton *b_detalhe = nullptr;
    QToolButton *b_imprime = nullptr;
    QToolButton *b_grafico = nullptr;
    QPrintDialog *PrintDialog1();

    // Orders the grid's query by the clicked column's field.
    void CliqueTitulo(TDBGrid &grade, int coluna);

protected:
    void retraduzir() override;
    // Derived windows add their search after this.
    virtual void B_LocalizaClick();

private:
    void legendas();
    std::unique_ptr<QPrinter> m_impressora;
    QPrintDialog *m_printDialog = nullptr;
};

} // namespace entrada
