#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace entrada {

// The module's handler of unhandled errors: asks the server for the
// operator's wording of the raw error, shows it in a borderless dialog and
// keeps the raw text for support ("Copiar informações técnicas"). Accounting
// inconsistencies ("CTB_ONLINE") are recorded and listed instead.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    void Translate(const std::exception &erro);

    const QString &sMensagemTecnica() const { return m_mensagemTecnica; }
    QString mensagemExibida() const;
    void copiarInformacoesTecnicas();

    // Shows the accounting inconsistencies just recorded; the form library
    // installs its viewer here.
    using VisualizadorInconsistencias = std::function<void()>;
    static void definirVisualizadorInconsistencias(VisualizadorInconsistencias v);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

private:
    void traduzirErro(const QString &mensagem, bool conexaoPerdida);
    void tratarInconsistenciaContabil(const QString &mensagem);

    QString m_mensagemTecnica;
    bool m_gravacaoIncerta = false;
    QLabel *Image2 = nullptr;
};

TF_Erro *F_Erro();
void definirF_Erro(TF_Erro *erro);

} // namespace entrada
