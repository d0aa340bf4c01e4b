-- Demo plant: company 1 and its master data.

insert into kevra_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, sif) values
(1, 'FRIGORÍFICO SERRA AZUL LTDA', 'SERRA AZUL', '12.345.678/0001-90', '4507');

insert into kevra.config_kevra (id_config_kevra, gerar_estoque_abate, imprimir_etq_quarteio, utiliza_rendimento, versao_controle_estoque, arquivo_balanca_desossa)
values (1, null, 1, 0, 1, null);

-- warehouses and stock addresses
insert into kevra_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, devolucao) values
(1, 1, 'PRODUÇÃO DESOSSA', 0),
(2, 1, 'DEVOLUÇÃO - CONTROLE DE QUALIDADE', 1),
(3, 1, 'CÂMARA DE ESTOCAGEM', 0);
insert into kevra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao, busca) values
(1, 1, 'SALA DE DESOSSA - ENTRADA', 'DES-01'),
(2, 1, 'SALA DE DESOSSA - SAÍDA', 'DES-02'),
(3, 3, 'CÂMARA 03 - RUA A', 'C03-A'),
(4, 2, 'DEVOLUÇÃO - BOX 1', 'DEV-01');
insert into kevra_mat.camara (id_camara, numero_camara, descricao, codigo_empresa) values
(1, 1, 'CÂMARA DE RESFRIAMENTO 01', 1), (2, 3, 'CÂMARA DE ESTOCAGEM 03', 1);
insert into kevra_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao, especie_relacionada) values
(10, 'ENTRADA PRODUÇÃO', 'E', 'PRD'),
(11, 'RETORNO DE MATÉRIA-PRIMA DA DESOSSA', 'E', 'DEV'),
(12, 'ENTRADA QUARTEIO', 'E', 'QUA'),
(20, 'SAÍDA PARA PRODUÇÃO', 'S', 'PRD');
insert into kevra_mat.parametro_materiais (codigo_empresa, almoxarifado_padrao, utiliza_enderecamento) values (1, 1, 1);

-- product lines, packagings, materials, products
insert into kevra_ven.linha (sequencial_linha, descricao, origem) values
(1, 'CORTES BOVINOS RESFRIADOS', null), (2, 'QUARTOS BOVINOS (TENDAL)', 'T');
insert into kevra_ven.embalagem (id_embalagem, descricao, peso) values
(1, 'CAIXA PAPELÃO 30 KG', 0.850), (2, 'SACO PLÁSTICO A VÁCUO', 0.020);

insert into kevra_mat.material (codigo_material, descricao, codigo_almoxarifado, id_layout_exp) values
(101, 'PICANHA BOVINA',       1, 2), (102, 'ALCATRA BOVINA',     1, 2),
(103, 'CONTRA-FILÉ BOVINO',   1, 2), (104, 'FRALDINHA BOVINA',   1, 2),
(105, 'PATINHO BOVINO',       1, 2), (106, 'COXÃO MOLE BOVINO',  1, 2),
(107, 'MAMINHA BOVINA',       1, 2), (108, 'CUPIM BOVINO',       1, 2),
(109, 'TRASEIRO BOVINO',      3, 2), (110, 'DIANTEIRO BOVINO',   3, 2);

insert into kevra_ven.produto
  (sequencial_produto, codigo_produto, descricao, descricao_ministerio, codigo_empresa, codigo_material,
   codigo_unidade_medida, id_embalagem, sequencial_linha, peso_bruto, quantidade_embalagem,
   embalagem_coletiva, embalagem_individual, forma_movimentacao, tipo_classificacao, tipo_peca, sexo,
   registro_rotulo, tara_carretilha, tara_gancheira, tara_vara, tara_balancim, utiliza_gancheira,
   utiliza_recipiente_industrial, dias_validade, imprimir_etiqueta_producao) values
( 1, '1001', 'PICANHA BOVINA RESFRIADA',     'CORTE DE CARNE BOVINA SEM OSSO RESFRIADO - PICANHA',     1, 101, 'KG', 2, 1,  1.350, 12, 0.850, 0.020, null, 'CSO', null, null, '0001/4507', 0, 0, 0, 0, 0, 0, 60, 1),
( 2, '1002', 'ALCATRA BOVINA RESFRIADA',     'CORTE DE CARNE BOVINA SEM OSSO RESFRIADO - ALCATRA',     1, 102, 'KG', 2, 1,  4.800,  5, 0.850, 0.020, null, 'CSO', null, null, '0002/4507', 0, 0, 0, 0, 0, 0, 60, 1),
( 3, '1003', 'CONTRA-FILÉ BOVINO RESFRIADO', 'CORTE DE CARNE BOVINA SEM OSSO RESFRIADO - CONTRA-FILÉ', 1, 103, 'KG', 2, 1,  5.200,  5, 0.850, 0.020, null, 'CSO', null, null, '0003/4507', 0, 0, 0, 0, 0, 0, 60, 1),
( 4, '1004', 'FRALDINHA BOVINA RESFRIADA',   'CORTE DE CARNE BOVINA SEM OSSO RESFRIADO - FRALDINHA',   1, 104, 'KG', 2, 1,  1.100, 14, 0.850, 0.020, null, 'CSO', null, null, '0004/4507', 0, 0, 0, 0, 0, 0, 60, 1),
( 5, '1005', 'PATINHO BOVINO RESFRIADO',     'CORTE DE CARNE BOVINA SEM OSSO RESFRIADO - PATINHO',     1, 105, 'KG', 2, 1,  4.300,  6, 0.850, 0.020, null, 'CSO', null, null, '0005/4507', 0, 0, 0, 0, 0, 0, 60, 1),
( 6, '1006', 'COXÃO MOLE BOVINO RESFRIADO',  'CORTE DE CARNE BOVINA SEM OSSO RESFRIADO - COXÃO MOLE',  1, 106, 'KG', 2, 1,  6.900,  4, 0.850, 0.020, null, 'CSO', null, null, '0006/4507', 0, 0, 0, 0, 0, 0, 60, 1),
( 7, '1007', 'MAMINHA BOVINA RESFRIADA',     'CORTE DE CARNE BOVINA SEM OSSO RESFRIADO - MAMINHA',     1, 107, 'KG', 2, 1,  1.600, 12, 0.850, 0.020, null, 'CSO', null, null, '0007/4507', 0, 0, 0, 0, 0, 0, 60, 1),
( 8, '1008', 'CUPIM BOVINO RESFRIADO',       'CORTE DE CARNE BOVINA SEM OSSO RESFRIADO - CUPIM',       1, 108, 'KG', 2, 1,  2.900,  8, 0.850, 0.020, null, 'CSO', null, null, '0008/4507', 0, 0, 0, 0, 0, 0, 60, 1),
( 9, '2001', 'TRASEIRO BOVINO RESFRIADO',    'QUARTO TRASEIRO BOVINO COM OSSO RESFRIADO',              1, 109, 'KG', null, 2, 95.000, 1, 0, 0, null, 'CCO', 1, 'M', '0101/4507', 1.200, 0, 0, 0.800, 0, 0, 10, 1),
(10, '2002', 'DIANTEIRO BOVINO RESFRIADO',   'QUARTO DIANTEIRO BOVINO COM OSSO RESFRIADO',             1, 110, 'KG', null, 2, 105.000, 1, 0, 0, null, 'CCO', 2, 'M', '0102/4507', 1.200, 0, 0, 0.800, 0, 0, 10, 1);

insert into kevra_ven.produto_pcp (sequencial_produto, id_linha_producao, rendimento_padrao) values
(9, 1, 72.5), (10, 1, 68.0);

insert into kevra_ven.parametros (codigo_empresa, almoxarifado_devolucao) values (1, 2);

-- livestock reference lists
insert into kevra_pec.especie_gado (id_especie_gado, descricao) values (1, 'BOI'), (2, 'VACA'), (3, 'NOVILHA');
insert into kevra_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) values
(1, 'M', 'MACHO INTEIRO'), (2, 'C', 'MACHO CASTRADO'), (3, 'F', 'FÊMEA');
insert into kevra_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values
(1, 'PRIMEIRA'), (2, 'SEGUNDA'), (3, 'INDUSTRIAL');
insert into kevra_pec.idade (id_idade, descricao, meses_inicio, meses_fim) values
(1, 'ATÉ 24 MESES', 0, 24), (2, 'DE 25 A 36 MESES', 25, 36), (3, 'ACIMA DE 36 MESES', 37, 99);
insert into kevra_pec.dia (id_dia, numero_dia) values (1, 1), (2, 2), (3, 3);
insert into kevra_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao, peso_inicial, peso_final) values
(1, 1, 'BOI LEVE', 0, 240), (2, 1, 'BOI PESADO', 240.001, 9999),
(3, 2, 'VACA', 0, 9999), (4, 3, 'NOVILHA', 0, 9999);
insert into kevra_pec.parametros (codigo_empresa, habilitado_ue) values (1, 0);

-- destination markets: domestic (used for order items without a sales order; its weighings get
-- the destination label, layout 3) and export
insert into kevra_pec.destino_abate
  (id_destino_abate, sigla, descricao, ativo, tipo_destino, mercado_interno, classificado_abate, data_abate,
   imprime_etiqueta, layout_etiqueta, modelo_rastreabilidade, ph, minimo_ph, limite_ph, minimo_ph_maturado,
   limite_ph_maturado, tempo_maturacao, qtde_tempo_maturacao, quantidade_tempo, exigencia_cronologia,
   mes_minino_cronologia, mes_maximo_cronologia) values
(1, 'MI', 'MERCADO INTERNO', 1, 'D', 1, 0, 0, 1, 3, 'N', 0, null, null, null, null, 0, null, null, 0, null, null),
(2, 'UE', 'UNIÃO EUROPEIA (COTA HILTON)', 1, 'E', 0, 1, 1, 0, null, 'S', 1, 5.40, 5.80, 5.40, 6.00, 1, 24, 24, 1, 0, 30),
(3, 'CL', 'CHILE', 1, 'E', 0, 0, 0, 0, null, 'B', 0, null, null, null, null, 0, null, null, 0, null, null);
insert into kevra_pec.destino_abate_procedencia
  (id_destino_abate_procedencia, id_destino_procedencia, id_destino_abate, permitir, exige_classificacao_chile, classificacoes_permitidas) values
(1, 1, 1, 1, 0, null),
(2, 1, 2, 1, 0, null),
(3, 1, 3, 1, 1, 'V;A;C');
insert into kevra_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao, desclassifica) values
(1, 2, 'CONTUSÃO', 1), (2, 2, 'ABSCESSO', 1), (3, 3, 'CONTUSÃO', 1);

-- slaughter of yesterday: one lot and four carcasses
insert into kevra_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, sequencia, data_abate, id_destino_abate) values
(1, 1, '000123', 15, current_date - 1, 1);
insert into kevra_pec.registro_abate
  (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia, brinco, id_dia, id_idade,
   id_especie, id_tipificacao, id_qualidade, id_endereco_almoxarifado, procedencia_final, procedencia_final_b,
   resultado_classificacao, classificacao_chile_a, classificacao_chile_b) values
(1, 1, 5001, current_date - 1, 1, 'BR0000451', 1, 1, 1, 2, 1, 3, 1, 1, 'EX', 'V', 'V'),
(2, 1, 5002, current_date - 1, 2, 'BR0000452', 1, 1, 1, 2, 1, 3, 1, 1, 'EX', 'V', 'V'),
(3, 1, 5003, current_date - 1, 3, 'BR0000453', 1, 2, 2, 3, 2, 3, 1, 1, 'NE', 'A', 'A'),
(4, 1, 5004, current_date - 1, 4, 'BR0000454', 1, 2, 1, 2, 1, 3, 1, 1, 'EX', 'V', 'V');

-- production control reference data
insert into kevra_pcp.procedencia (id_procedencia, descricao) values (1, 'ABATE PRÓPRIO'), (2, 'COMPRA DE TERCEIROS');
insert into kevra_pcp.processo (id_processo, descricao) values (1, 'DESOSSA'), (2, 'EMBALAGEM'), (3, 'TEMPERO E PORCIONAMENTO');

insert into kevra_pcp.parametros
  (id_parametros, codigo_empresa, codigo_almoxarifado, limite_peso_minimo, limite_peso_maximo, pecas_maxima_gancheira,
   hora_inicio_dia, producao_por_local, controla_producao_terminal, utiliza_controle_producao, utiliza_controle_paradas,
   tempo_ocioso_ctrl_paradas, utiliza_quebra_frio_desossa, exige_produto_materia_prima_op, localiza_materia_prima_desossa,
   reclas_produtos_entr_desossa, data_abate_mercado_destino, tipo_mov_quarteio_entrada, tara_fixa_desossa,
   tara_carretilha, tara_gancheira) values
(1, 1, 1, 10, 300, 8, '00:00', 0, 0, 1, 1, 10, 0, 0, 0, 0, 1, 12, 0, 1.200, 3.500);

insert into kevra_pcp.local_producao (id_local_producao, codigo_empresa, descricao) values (1, 1, 'SALA DE DESOSSA');
insert into kevra_pcp.parametros_produto_retorno (id_parametros, sequencial_produto, tipo_peca_retorno) values (1, 9, 1), (1, 10, 2);

insert into kevra_pcp.linha_producao
  (id_linha_producao, descricao, codigo_empresa, ativa, codigo_fabrica, id_local_producao, tipo_processo,
   forma_entrada_padrao, codigo_almoxarifado_producao, id_endereco_almoxarifado, id_layout_etq_entrada_desossa,
   tp_mov_entrada_retorno_des, utiliza_retorno_materia_prima, gera_materia_prima_produto, permitir_subst_mp_ent_prod,
   bloqueia_materia_prima_vencida, localiza_op_said_prod_codbarra, possui_etapas_producao, exibir_qntd_prog_ent_prod,
   ativar_validacao_procedencia) values
(1, 'DESOSSA BOVINOS',            1, 1, '001', 1, 'D', 'B', 1, 1, 1, 11, 1, 0, 0, 1, 1, 0, 1, 0),
(2, 'INDUSTRIALIZADOS TEMPERADOS', 1, 1, '002', 1, 'I', 'M', 1, 2, 1, 11, 0, 1, 0, 0, 0, 1, 1, 0);
insert into kevra_pcp.linha_producao_processo
  (id_linha_producao_processo, id_linha_producao, id_processo, sequencia, pesagem_entrada, pesagem_saida, imprimir_etiqueta, agrupar) values
(1, 1, 1, 1, 'M', 'M', 1, 0),
(2, 2, 3, 1, 'M', 'A', 1, 0),
(3, 2, 2, 2, 'A', 'A', 1, 1);

-- families (yield control) and lot kinds
insert into kevra_pcp.familia (id_familia, descricao, id_grupo, sequencial_produto, referencia_rastreabilidade) values
(1, 'DESOSSA TRASEIRO BOVINO', null, 9, 1),
(2, 'DESOSSA DIANTEIRO BOVINO', null, 10, 2),
(3, 'CUPIM TEMPERADO', null, 8, null);
insert into kevra_pcp.familia_materia_prima (id_familia, codigo_material) values (1, 109), (2, 110), (3, 108);
insert into kevra_pcp.familia_composicao_produto (id_familia, sequencial_produto) values
(1, 1), (1, 2), (1, 3), (1, 5), (1, 6), (1, 7), (2, 4), (2, 8), (3, 8);

insert into kevra_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, operacao, origem, sobra_producao) values
(1, 1, 100, 'DESOSSA BOI',   'C', 'P', 0),
(2, 1, 200, 'DESOSSA VACA',  'C', 'P', 0),
(3, 1, 900, 'SOBRA DE PRODUÇÃO', 'C', 'P', 1);
insert into kevra_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) values
(1, 1), (1, 3), (2, 2), (3, 1), (3, 2), (3, 3);
insert into kevra_pcp.parametro_lote_usuario (id_parametro_lote, usuario) values
(1, 'OPERADOR'), (2, 'OPERADOR'), (3, 'OPERADOR'), (1, 'SUPERVISOR'), (2, 'SUPERVISOR'), (3, 'SUPERVISOR');
insert into kevra_pcp.familia_lote (id_familia, id_parametro_lote) values
(1, 1), (1, 2), (1, 3), (2, 1), (2, 2), (2, 3), (3, 1), (3, 3);

-- barcode layout of the plant's box labels: 8-digit sequence + 3-digit factory code
insert into kevra_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa) values (1, '00000000', 1);
insert into kevra_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) values
(1, 'ETIQUETA DE CAIXA (11 DÍGITOS)', 11),
(2, 'ETIQUETA DE RASTREABILIDADE DE CARCAÇA', 16);
insert into kevra_pcp.item_parametro_codigo_barras
  (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) values
(1, 1, 'NUMERO_CAIXA', 1, 8),
(2, 1, 'CODIGO_FABRICA', 9, 3),
(3, 2, 'ID_REGISTRO_ABATE', 2, 13);

insert into kevra_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) values
(1, 'CX60', 'CAIXA PLÁSTICA VAZADA 60 L', 2.400),
(2, 'TB200', 'TAMBOR INOX 200 L', 11.500);

-- production stops and second-copy reasons
insert into kevra_pcp.categoria_parada (id_categoria_parada, descricao) values
(1, 'MANUTENÇÃO'), (2, 'FALTA DE MATÉRIA-PRIMA'), (3, 'LIMPEZA E HIGIENIZAÇÃO'), (4, 'INTERVALO');
insert into kevra_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) values
(1, 1, 'QUEBRA DE SERRA'), (2, 1, 'FALHA NA BALANÇA'), (3, 1, 'FALHA NA ESTEIRA'),
(4, 2, 'AGUARDANDO CÂMARA'), (5, 2, 'AGUARDANDO TENDAL'),
(6, 3, 'HIGIENIZAÇÃO PROGRAMADA'), (7, 3, 'CONTAMINAÇÃO NA LINHA'),
(8, 4, 'REFEIÇÃO'), (9, 4, 'GINÁSTICA LABORAL');
insert into kevra_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) values
(1, 'ETIQUETA DANIFICADA'), (2, 'ETIQUETA NÃO IMPRESSA'), (3, 'ETIQUETA ILEGÍVEL');
insert into kevra_pcp.motivo_bloqueio (codigo_motivo_bloqueio, descricao) values (1, 'TEMPERATURA FORA DO PADRÃO'), (2, 'SUSPEITA DE CONTAMINAÇÃO');
insert into kevra_pcp.setor_industria (codigo_setor, descricao) values (1, 'CONTROLE DE QUALIDADE'), (2, 'SIF');

-- users: staff rows, rights, lines and companies
insert into kevra_rh.funcionario
  (id_funcionario, username, nome, cracha, codigo_empresa, permite_pesagem_desossa_manual, pesagem_desossa_manual,
   pesagem_desossa_leitor, permitir_pesagem_desossa_aut, permite_impressao_2_via) values
(1, 'OPERADOR',   'JOÃO CARLOS DA SILVA', '000451', 1, 1, 1, 1, 1, 0),
(2, 'SUPERVISOR', 'MARIA APARECIDA SOUZA', '000112', 1, 1, 1, 1, 1, 1);
insert into kevra.usuario_empresa (usuario, codigo_empresa) values ('OPERADOR', 1), ('SUPERVISOR', 1);
insert into kevra.usuario_restricao (usuario, no_insert, no_update, no_delete) values ('OPERADOR', 0, 0, 1);
insert into kevra_pcp.usuario_linha_producao (id_linha_producao, usuario) values
(1, 'OPERADOR'), (2, 'OPERADOR'), (1, 'SUPERVISOR'), (2, 'SUPERVISOR');
insert into kevra_pcp.local_producao_usuario (id_local_producao_usuario, id_parametros, id_local_producao, usuario) values
(1, 1, 1, 'OPERADOR'), (2, 1, 1, 'SUPERVISOR');

-- station DESOSSA01: a platform scale on TCP 127.0.0.1:4001, a keyboard-wedge barcode
-- reader and a network label printer. Generic frame of the scale, one per reading:
--   "S 00012.345" CR LF   (position 1: "S" stable / "M" moving; positions 3-11: weight,
--                          9 characters with 3 decimals)
insert into kevra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem) values
(1, 'GENERICA', 'G', 0, 0, 0),
(2, 'TOLEDO', 'F', 0, 0, 0);
insert into kevra_pcp.parametro_balanca
  (id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca, resolucao_impressora_zebra,
   armazena_buffer, caracter_estab, caracter_zerada, casas_decimais_arredonda_peso, fim_string, inicio_string,
   intervalo_peso, numero_decimais, posicoes_estab, posicoes_peso, quantidade_verificacao_peso, sleep,
   tamanho_string, utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao, variacao_verificacao_peso,
   tipo_leitor, string_inicio_leitor, string_fim_leitor, enviar_feedback_leitor_serial, ativa_leitor_2,
   utiliza_leitor_ph, equip_clas_utiliza, porta_impressora_1, porta_impressora_2, usa_spool_impressao_etiqueta,
   terminal_sem_porta_serial, utiliza_rfid, trocar_prod_balanca_zerada, terminal_dif) values
(1, 1, 'DESOSSA01', 'DESOSSA 01 - ENTRADA', 'GENERICA', '1',
   0, 'S', 'M', 3, 10, 0,
   0, 3, 1, 3, 2, 0,
   9, 1, 1, 0,
   'L', null, null, 0, 0,
   0, 0, '127.0.0.1:9100', null, 0,
   0, 0, 0, 0);
insert into kevra_pcp.parametro_balanca_item
  (id_parametro_balanca_item, id_parametro_balanca, id_balanca, descricao, padrao, comunicacao, ip, ip_porta,
   detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer, forma_envio_peso,
   posicao_inicio_seq_pesagem, tamanho_seq_pesagem, caracter_estab, fim_string, inicio_string, numero_decimais,
   posicoes_estab, posicoes_peso, quantidade_verificacao_peso, sleep, tamanho_string, utiliza_estabilizacao_balanca) values
(1, 1, 1, 'BALANÇA PLATAFORMA 300 KG (REDE)', 1, 'I', '127.0.0.1', 4001,
   0, 0, 0, 0, null,
   null, null, 'S', 10, 0, 3,
   1, 3, 2, 0, 9, 1);
