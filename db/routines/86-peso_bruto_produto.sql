-- KEVRA_VEN.PESO_BRUTO_PRODUTO: the gross weight of a product's pieces, read in SELECTs.
--
--   peso_bruto_produto(product, net weight, pieces[, boxes[, order tare]])
--     = net weight + EMBALAGEM_INDIVIDUAL x pieces + EMBALAGEM_COLETIVA x boxes + order tare
--
-- With a net weight of 0 it is the total tare of that many pieces and boxes. Without the
-- number of boxes, the pieces are packed QUANTIDADE_EMBALAGEM to a box (one box when the
-- product does not say). Packaging weights left empty count as 0; a product whose
-- packaging weights are negative gives a negative tare, which the station refuses. Null
-- for a product that does not exist.
create function kevra_ven.peso_bruto_produto(
  p_sequencial_produto  numeric,
  p_peso_liquido        numeric,
  p_quantidade_pecas    numeric,
  p_quantidade_caixas   numeric default null,
  p_tara_ordem          numeric default 0)
returns numeric
language sql
stable
as $$
  select coalesce(p_peso_liquido, 0)
       + coalesce(p.embalagem_individual, 0) * coalesce(p_quantidade_pecas, 0)
       + coalesce(p.embalagem_coletiva, 0)
         * coalesce(p_quantidade_caixas,
                    case when coalesce(p.quantidade_embalagem, 0) > 0
                         then ceil(coalesce(p_quantidade_pecas, 0) / p.quantidade_embalagem)
                         else 1 end)
       + coalesce(p_tara_ordem, 0)
    from kevra_ven.produto p
   where p.sequencial_produto = p_sequencial_produto::bigint;
$$;
comment on function kevra_ven.peso_bruto_produto(numeric, numeric, numeric, numeric, numeric) is
  'Peso bruto de peças de um produto: líquido + embalagem individual x peças + embalagem coletiva x caixas (sem caixas: peças / QUANTIDADE_EMBALAGEM, arredondado para cima) + tara da ordem; com líquido 0, a tara total.';
