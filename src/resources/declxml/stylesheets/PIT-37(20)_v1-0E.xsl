<?xml version="1.0" encoding="UTF-8"?>
<!-- Our visualisation of the PIT-37(20) declaration (reconstructed schema),
     built on the shared templates of the 2011/06/21 generation. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:tns="http://crd.gov.pl/wzor/2014/12/01/2014/" xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/"
    exclude-result-prefixes="tns etd xs">
  <xsl:import href="WspolneSzablonyWizualizacji_v2-0E.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:template match="tns:Deklaracja">
    <html>
      <head>
        <title>PIT-37(20)</title>
        <xsl:call-template name="StyleWspolne"/>
      </head>
      <body>
        <h1 class="nazwa">PIT-37 ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM
          <xsl:value-of select="tns:Naglowek/tns:Rok"/></h1>
        <xsl:call-template name="MiejsceICel"><xsl:with-param name="sekcja" select="'A.'"/></xsl:call-template>
        <xsl:for-each select="tns:Podmiot1 | tns:Podmiot2">
          <h2 class="tytul-sekcja-blok">
            <xsl:choose><xsl:when test="@rola = 'Podatnik'">B.1. DANE PODATNIKA</xsl:when><xsl:otherwise>B.2. DANE MAŁŻONKA</xsl:otherwise></xsl:choose>
          </h2>
          <table class="normalna">
            <tr><td class="niewypelnianeopisy">Identyfikator podatkowy</td>
              <td class="wypelniane"><xsl:value-of select="*[local-name()='OsobaFizyczna']/etd:NIP | *[local-name()='OsobaFizyczna']/etd:PESEL"/></td></tr>
            <tr><td class="niewypelnianeopisy">Nazwisko, pierwsze imię, data urodzenia</td>
              <td class="wypelniane"><xsl:value-of select="*[local-name()='OsobaFizyczna']/etd:Nazwisko"/>&#160;<xsl:value-of select="*[local-name()='OsobaFizyczna']/etd:ImiePierwsze"/>&#160;<xsl:value-of select="*[local-name()='OsobaFizyczna']/etd:DataUrodzenia"/></td></tr>
            <tr><td class="niewypelnianeopisy">Adres zamieszkania</td>
              <td class="wypelniane"><xsl:for-each select="*[local-name()='AdresZamieszkania']/etd:AdresPol/*"><xsl:value-of select="."/>&#160;</xsl:for-each></td></tr>
          </table>
        </xsl:for-each>
        <h2 class="tytul-sekcja-blok">POZYCJE ZEZNANIA</h2>
        <table class="normalna">
          <xsl:for-each select="tns:PozycjeSzczegolowe/*">
            <tr>
              <td class="niewypelnianeopisy"><xsl:call-template name="PozycjaSzczegolowa"><xsl:with-param name="element" select="."/></xsl:call-template></td>
            </tr>
          </xsl:for-each>
        </table>
        <xsl:if test="tns:Zalaczniki">
          <h2 class="tytul-sekcja-blok">ZAŁĄCZNIKI</h2>
          <xsl:for-each select="tns:Zalaczniki/*">
            <h3><xsl:value-of select="*[local-name()='Naglowek']/*[local-name()='KodFormularzaZalacznika']/@kodSystemowy"/></h3>
            <table class="normalna">
              <xsl:for-each select="*[local-name()='PozycjeSzczegolowe']/*">
                <tr><td class="niewypelnianeopisy"><xsl:value-of select="substring-after(local-name(), 'P_')"/>.</td><td class="wypelniane"><xsl:value-of select="."/></td></tr>
              </xsl:for-each>
            </table>
          </xsl:for-each>
        </xsl:if>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
