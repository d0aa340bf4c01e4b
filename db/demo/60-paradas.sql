-- Production stop control in the demo: one idle minute at the station starts a stop by
-- itself (the full-screen "Controle Parada Produção"), and the stop buttons of the order
-- list ("Parar") and the station ("Alt+F12-Parar") start one at once.
update kevra_pcp.parametros set utiliza_controle_paradas = 1, tempo_ocioso_ctrl_paradas = 1 where codigo_empresa = 1;

insert into kevra_pcp.categoria_parada (id_categoria_parada, descricao) values
(5, 'QUALIDADE'), (6, 'SEGURANÇA DO TRABALHO');
insert into kevra_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) values
(10, 1, 'FALTA DE ENERGIA'), (11, 1, 'AFIAÇÃO DE FACAS'),
(12, 2, 'AGUARDANDO LIBERAÇÃO DE LOTE'),
(13, 4, 'TROCA DE TURNO'),
(14, 5, 'PRODUTO FORA DO PADRÃO'), (15, 5, 'AGUARDANDO INSPEÇÃO SIF'), (16, 5, 'TEMPERATURA DA SALA ALTA'),
(17, 6, 'ACIDENTE OU INCIDENTE'), (18, 6, 'EPI EM FALTA');
