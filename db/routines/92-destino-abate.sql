-- Routines the destination-market checks of the station rely on.

-- The interval from p_fim back to p_inicio in days, with its fraction (an Oracle date
-- difference): 1.5 is a day and twelve hours. Null when either is null.
create function kevra.diferenca_data_hora(p_fim timestamp, p_inicio timestamp)
returns numeric
language sql
immutable
as $$
  select extract(epoch from (p_fim - p_inicio)) / 86400.0;
$$;
comment on function kevra.diferenca_data_hora(timestamp, timestamp) is
  'Intervalo de p_inicio a p_fim em dias, com a fração (1,5 = um dia e doze horas); nulo quando um dos dois é nulo.';

-- A number of days as hours, with the fraction. Null stays null.
create function kevra.horas(p_dias numeric)
returns numeric
language sql
immutable
as $$
  select p_dias * 24;
$$;
comment on function kevra.horas(numeric) is 'Dias (com fração) expressos em horas (com fração); nulo fica nulo.';

-- The markets among the production order's destinations for which the slaughter lot was
-- disqualified (KEVRA_PEC.LOTE_ABATE_DESCLASSIFICACAO), as their SIGLAs in alphabetical
-- order separated by ", "; null when none. The order's destinations are the sales
-- orders' destinations of its items and, when an item has no sales order, every domestic
-- destination (TIPO_DESTINO 'D', MERCADO_INTERNO 1).
create function kevra_pec.desclassifica_destino_abate(p_id_lote_abate numeric, p_id_ordem_producao numeric)
returns varchar
language sql
stable
as $$
  with destinos as (
    select ov.id_destino_abate
      from kevra_pcp.ordem_producao op
      join kevra_pcp.item_tabela_pcp i on i.id_tabela_pcp = op.id_tabela_pcp
      join kevra_ven.ordem_venda ov on ov.id_ordem_venda = i.id_ordem_venda
     where op.id_ordem_producao = p_id_ordem_producao::bigint
    union
    select d.id_destino_abate
      from kevra_pec.destino_abate d
     where d.tipo_destino = 'D' and d.mercado_interno = 1
       and exists (select 1
                     from kevra_pcp.ordem_producao op
                     join kevra_pcp.item_tabela_pcp i on i.id_tabela_pcp = op.id_tabela_pcp
                    where op.id_ordem_producao = p_id_ordem_producao::bigint
                      and i.id_ordem_venda is null))
  select string_agg(d.sigla, ', ' order by d.sigla)
    from kevra_pec.lote_abate_desclassificacao l
    join kevra_pec.destino_abate d on d.id_destino_abate = l.id_destino_abate
   where l.id_lote_abate = p_id_lote_abate::bigint
     and l.id_destino_abate in (select id_destino_abate from destinos);
$$;
comment on function kevra_pec.desclassifica_destino_abate(numeric, numeric) is
  'Siglas (separadas por ", ") dos mercados de destino da O.P. para os quais o lote de abate foi desclassificado; nulo quando nenhum.';
