#pragma once

#include "forms/TF_Single_Form5.h"

#include <QScrollArea>
#include <functional>

class QComboBox;
class QLabel;

namespace entrada {

class RelatorioPaginas;
class TNumEdit;

// The report viewer: one page at a time, at the zoom chosen.
class VisualizadorRelatorio : public QScrollArea {
    Q_OBJECT
public:
    enum class Zoom { LarguraPagina, PaginaInteira, TamanhoNormal, Percentual };

    explicit VisualizadorRelatorio(QWidget *parent = nullptr);

    void setRelatorio(const RelatorioPaginas *relatorio);
    int pagina() const { return m_pagina; }   // 0-based
    int paginas() const;
    void irPara(int pagina);
    void setZoom(Zoom zoom, int percentual = 100);
    // Screen pixels per report unit at the current zoom.
    double escala() const;
    // The page as shown.
    QImage imagemPagina() const;

Q_SIGNALS:
    void statusMudou(const QString &status);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void redesenhar();

    const RelatorioPaginas *m_relatorio = nullptr;
    QLabel *m_folha = nullptr;
    int m_pagina = 0;
    Zoom m_zoom = Zoom::LarguraPagina;
    int m_percentual = 100;
};

// "Visualização": a report's pages on screen, with page navigation, zoom and
// printing.
class TF_Preview : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);

    VisualizadorRelatorio *ppViewer1 = nullptr;
    QLabel *L_Status = nullptr;
    QToolButton *B_Imprime = nullptr;
    QToolButton *B_Primeira = nullptr;
    QToolButton *B_Anterior = nullptr;
    QToolButton *B_Proxima = nullptr;
    QToolButton *B_Ultima = nullptr;
    TNumEdit *NumEdit1 = nullptr;
    QComboBox *AdrockComboBox1 = nullptr;

    void setRelatorio(const RelatorioPaginas *relatorio);
    // What "&Imprime" does: the print form prints the report shown.
    std::function<void()> aoImprimir;

    // The page number edit's jump (Enter or leaving it).
    void irParaPaginaDigitada();
    void zoomEscolhido(int indice);

protected:
    void retraduzir() override;

private:
    void mostrarPagina();
};

} // namespace entrada
