<?xml version="1.0" encoding="UTF-8"?>
<!-- Our visualisation of the ZAP-3(3) declaration (reconstructed schema), built on the
     shared templates; parts and boxes follow the paper form. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:tns="http://crd.gov.pl/wzor/2014/12/01/ZAP3/" exclude-result-prefixes="tns xs">
  <xsl:import href="WspolneSzablonyWizualizacji_v2-0E.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:template match="tns:Deklaracja">
    <html>
      <head>
        <title>ZAP-3(3)</title>
        <xsl:call-template name="StyleWspolne"/>
      </head>
      <body>
        <h1 class="nazwa">ZAP-3 ZGŁOSZENIE AKTUALIZACYJNE OSOBY FIZYCZNEJ BĘDĄCEJ PODATNIKIEM
          <xsl:value-of select="tns:Naglowek/tns:Rok"/></h1>
        <xsl:call-template name="MiejsceICel"><xsl:with-param name="sekcja" select="'A.'"/><xsl:with-param name="tytul" select="'MIEJSCE SKŁADANIA ZGŁOSZENIA'"/><xsl:with-param name="pokazuj-cel" select="false()"/></xsl:call-template>
        <xsl:call-template name="DaneOsobDeklaracji"><xsl:with-param name="podatnik" select="'B. DANE SKŁADAJĄCEGO'"/><xsl:with-param name="malzonek" select="''"/></xsl:call-template>
        <h3 class="tytul-sekcja-blok">B.2. ADRES MIEJSCA ZAMIESZKANIA</h3>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">7. Kraj</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_7']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">8. Województwo</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_8']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">9. Powiat</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_9']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">10. Gmina</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_10']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">11. Ulica</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_11']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">12. Nr domu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_12']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">13. Nr lokalu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_13']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">14. Miejscowość</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_14']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">15. Kod pocztowy</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_15']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">16. Poczta</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_16']"/></xsl:call-template></td></tr>
        </table>
        <h3 class="tytul-sekcja-blok">B.3. DANE KONTAKTOWE</h3>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">17. Telefon</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_17']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">18. Faks</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_18']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">19. E-mail</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_19']"/></xsl:call-template></td></tr>
        </table>
        <h3 class="tytul-sekcja-blok">B.3.1. ADRES ELEKTRONICZNY</h3>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">20. Adres elektroniczny</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_20']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">21.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_21']"/></xsl:call-template></td></tr>
        </table>
        <h3 class="tytul-sekcja-blok">B.3.2. ADRES DO KORESPONDENCJI (wypełnić, gdy jest inny niż adres zamieszkania)</h3>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">22. Kraj</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_22']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">23. Województwo</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_23']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">24. Powiat</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_24']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">25. Gmina</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_25']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">26. Ulica</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_26']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">27. Nr domu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_27']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">28. Nr lokalu</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_28']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">29. Miejscowość</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_29']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">30. Kod pocztowy</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_30']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">31. Poczta</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_31']"/></xsl:call-template></td></tr>
        </table>
        <h3 class="tytul-sekcja-blok">B.4. RACHUNEK OSOBISTY</h3>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">32. Kraj siedziby banku (wypełnić dla rachunku zagranicznego)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_32']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">33. Pełna nazwa banku</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_33']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">34. Posiadacz rachunku</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_34']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">35. Numer rachunku</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_35']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">99. Kod BIC banku</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_99']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">36.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_36']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">C. DANE OSOBY REPREZENTUJĄCEJ SKŁADAJĄCEGO</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">37. Imię</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_37']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">38. Nazwisko</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_38']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">39. Identyfikator podatkowy NIP / numer PESEL (niepotrzebne skreślić)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_39']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">40. Adres do korespondencji</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_40']"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">D. PODPIS SKŁADAJĄCEGO / OSOBY REPREZENTUJĄCEJ SKŁADAJĄCEGO (niepotrzebne skreślić)</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">41. Data wypełnienia (dzień - miesiąc - rok)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_41']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">42. Podpis</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_42']"/></xsl:call-template></td></tr>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
