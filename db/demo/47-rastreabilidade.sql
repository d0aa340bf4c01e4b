-- Demo plant: carcass traceability labels read at the station.
-- Yesterday's slaughter also left carcasses 5005 and 5006 (registries 5 and 6), whose
-- hindquarters were not quartered yet: their traceability labels ("R", the registry in
-- 13 digits, the side 1/2 or A/B, the part 1 = hindquarter) are read in "Leitor e
-- Balança" on OP 101 and weighed; the hindquarter being quartered automatically, each
-- piece weighed gets its quartering box on the running tendal order 301.
--   R000000000000511  R000000000000521  (carcass 5005, sides A and B)
--   R000000000000611  R0000000000006B1  (carcass 5006, side B written as a letter)
insert into kevra_pec.registro_abate
  (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia, brinco, id_dia, id_idade,
   id_especie, id_tipificacao, id_qualidade, id_endereco_almoxarifado, procedencia_final, procedencia_final_b,
   resultado_classificacao, classificacao_chile_a, classificacao_chile_b) values
(5, 1, 5005, current_date - 1, 5, 'BR0000455', 1, 2, 1, 2, 1, 3, 1, 1, 'EX', 'V', 'V'),
(6, 1, 5006, current_date - 1, 6, 'BR0000456', 1, 2, 1, 2, 1, 3, 1, 1, 'EX', 'V', 'V');

-- The hanging-rail (tendal) order that automatic quartering records against: running
-- since the morning, with no order of the list of its own.
insert into kevra_pcp.tabela_pcp
  (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_familia, id_ordem_producao, data_programacao,
   data_encerramento, situacao, prioridade, operacao, origem, codigo_unidade_medida, lote_abate_etiqueta,
   peso_entrada, qtde_a_produzir_produto, peso_a_produzir_produto) values
(301, 'TENDAL - QUARTEIO DE CARCAÇAS', 1, 1, 1, null, current_date, null, 'A', 9, 'C', 'T', 'KG', 0, 0, 0, 0);
insert into kevra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, motivo_parada, usuario) values
(90, 301, 'A', current_date + time '05:00', null, null, 'SUPERVISOR');
